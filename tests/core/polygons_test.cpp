// Polygons: which triangle slot receives them, and in what pieces.
#include "tests/core/helpers.h"

#include <stdexcept>

namespace testing_support {
namespace {

using Outline = std::vector<KT_DCI_Point>;

// Each point carries its own number as its depth.
const Outline triangle{{0, 0, 0}, {8, 0, 1}, {0, 8, 2}};
// Point 3 is pulled inwards to (4, 2), which makes the outline concave, so it cannot go out as a
// single strip.
const Outline arrow{{0, 0, 0}, {8, 0, 1}, {8, 8, 2}, {4, 2, 3}, {0, 8, 4}};

// The points lie on a parabola, so the outline turns the same way at every corner however many
// there are. With a count of 2 it makes an outline too short to draw.
Outline convex(int count) {
    Outline outline;
    for (int i = 0; i < count; ++i) outline.push_back({i, i * i, i});
    return outline;
}

// A renderer whose triangle slots only take notes.
class Polygons : public testing::Test {
protected:
    // One call as a triangle slot received it. The points are kept as their numbers, read back
    // from the depths, because the caller's array need not outlive the call.
    struct Strip {
        std::size_t slot;
        std::vector<int> points;
        const KT_RGB32* color;
        bool single;
        int depth_bias;
    };

    Polygons() {
        // The flag is static and outlives the fixture, so a test that sets it would otherwise make
        // the next one throw.
        slots_throw = false;
        spy<12, 17, KT_Point>();
        spy<13, 18, KT_Point>();
        spy<14, 19, KT_DCI_Point>();
        spy<15, 20, KT_DCI_Point>();
    }

    void draw(std::size_t number, const Outline& outline, const KT_RGB32* color = nullptr) {
        strips.clear();
        std::vector<KT_Point> floats;
        for (const auto& [x, y, z] : outline)
            floats.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        const auto count = static_cast<int>(outline.size());
        // The slots below this number take float points and the rest take integer ones, so the
        // outline is handed over in the type that the slot expects. The float copy lives until the
        // call returns.
        if (number < slot::draw_2di_polygon.number)
            canvas.draw(slot::Polygon<KT_Point>{number}, count, floats.data(), color);
        else
            canvas.draw(slot::Polygon<KT_DCI_Point>{number}, count, outline.data(), color);
    }

    Canvas canvas{rgb_z, 9, 9};
    // These are static because the slots hold plain functions that are given no fixture to write
    // to.
    static inline std::vector<Strip> strips;
    static inline bool slots_throw;

private:
    template <std::size_t number, typename Point>
    static void note(const KT_Renderer_Data* object, const KT_Rendition* rendition, int count,
                     const Point* points, const KT_RGB32* color, bool single) {
        EXPECT_EQ(object, nullptr) << "the entry's own object comes first, not the renderer";
        // The throw comes before anything is recorded, so a failing slot leaves the list of strips
        // empty.
        if (slots_throw) throw std::runtime_error("no triangles today");
        strips.push_back({number, {}, color, single, (*rendition)->face->depth_bias});
        for (const Point& point : std::span(points, count))
            strips.back().points.push_back(static_cast<int>(point.z));
    }

    template <std::size_t uncolored, std::size_t colorized, typename Point>
    void spy() {
        auto& table = canvas.data().action_table;
        table[colorized] = slot::Colorized<Point>{}.action(nullptr, note<colorized, Point>);
        // A plain slot has no colour arguments, so the lambda supplies null and false, and both
        // kinds end in the same record.
        table[uncolored] = slot::Plain<Point>{}.action(nullptr, [](auto... arguments) {
            note<uncolored, Point>(arguments..., nullptr, false);
        });
    }
};

TEST_F(Polygons, EachKindUsesItsOwnTriangleSlots) {
    // Up to 64 points, a convex outline for slot 74 is one strip. With 65 it is cut into 65 - 2 =
    // 63 separate triangles, and the five-point arrow into 3. Slots 76 and 77 use their integer
    // triangle slots only for a lone triangle; anything longer goes in pieces to the float slots
    // 12 and 13, or 17 and 18.
    const struct {
        std::size_t polygon_slot;
        Outline outline;
        std::size_t plain_slot, colorized_slot;
        bool single;
        std::size_t calls;
    } cases[] = {
        {74, triangle, 12, 17, true, 1},    {74, convex(64), 12, 17, true, 1},
        {74, convex(65), 12, 17, true, 63}, {74, arrow, 12, 17, true, 3},
        {75, triangle, 13, 18, true, 1},    {75, convex(4), 13, 18, true, 1},
        {75, arrow, 13, 18, true, 3},       {76, triangle, 14, 19, false, 1},
        {76, convex(4), 12, 17, true, 2},   {77, triangle, 15, 20, false, 1},
        {77, convex(65), 13, 18, true, 63}, {74, convex(2), 0, 0, false, 0},
        {77, convex(2), 0, 0, false, 0},
    };
    const KT_RGB32 red = argb(0xFFFF0000);
    for (const auto& row : cases)
        for (const KT_RGB32* color : {&red, static_cast<const KT_RGB32*>(nullptr)}) {
            SCOPED_TRACE(&row - cases);
            draw(row.polygon_slot, row.outline, color);
            EXPECT_EQ(strips.size(), row.calls);
            for (const Strip& strip : strips) {
                EXPECT_EQ(strip.slot, color ? row.colorized_slot : row.plain_slot);
                EXPECT_EQ(strip.color, color);
                // The flag for a single colour can be set only when a colour is given. A lone
                // integer triangle leaves it clear even then.
                EXPECT_EQ(strip.single, color && row.single);
            }
        }
}

TEST_F(Polygons, AConvexOutlineBecomesAZigzag) {
    // After point 0 the order takes points in turn from the two ends of the outline: with five
    // points 1, 4, 2, 3. The triangles 0 1 4, 1 4 2 and 4 2 3 then share edges and fill the
    // pentagon.
    const std::vector<int> orders[] = {
        {0, 1, 2}, {0, 1, 3, 2}, {0, 1, 4, 2, 3}, {0, 1, 5, 2, 4, 3}};
    for (const auto& order : orders) {
        draw(74, convex(static_cast<int>(order.size())));
        EXPECT_EQ(strips.at(0).points, order);
    }
}

TEST_F(Polygons, TheTrianglesOfAConcaveOutlineAddUpToItsArea) {
    for (const std::size_t number : {74, 77}) {
        draw(number, arrow);
        int twice_area = 0;
        for (const Strip& strip : strips) {
            ASSERT_EQ(strip.points.size(), 3);
            const auto &a = arrow.at(strip.points[0]), &b = arrow.at(strip.points[1]),
                       &c = arrow.at(strip.points[2]);
            // The absolute value lets the pieces turn either way. A gap would lower the sum and an
            // overlap would raise it. The arrow is the 8 by 8 square less a notch of 8 * 6 / 2 =
            // 24.
            twice_area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        EXPECT_EQ(twice_area, 2 * (64 - 24));
    }
}

TEST_F(Polygons, OnlyPatternsBeyondTheUsersGoToTheHostEvenWithTooFewPoints) {
    for (const std::size_t number : {74, 75, 76, 77}) {
        // A new spy starts each round with no requests. The single request found at the end
        // therefore belongs to the second draw, and the user pattern went to the triangle slots.
        Host_Spy host;
        canvas.face().pattern = Face_Record::user;
        draw(number, triangle);
        EXPECT_EQ(strips.size(), 1);
        canvas.face().pattern = Face_Record::user + 1;
        draw(number, convex(2));
        ASSERT_EQ(host.requests.size(), 1);
        EXPECT_EQ(host.requests[0].slot, number);
        EXPECT_EQ(host.requests[0].count, 2);
    }
}

TEST_F(Polygons, FloatOnesTakeTheDepthBiasOfAStripWhileItsEdgesAreDrawn) {
    // A host that draws wide lines as polygons.
    struct : standin::Observer {
        bool standard_draw(const standin::Standard_Request&) override {
            draw_line();
            return true;
        }
        std::function<void()> draw_line;
    } host;
    // The arrow has five points, so even slots 76 and 77 pass their pieces to float triangle
    // slots. The expected biases thus depend on the polygon slot that was called, not on the
    // triangle slot that received the pieces.
    const auto biases = [&] {
        std::vector<int> seen;
        for (const std::size_t number : {74, 75, 76, 77}) {
            draw(number, arrow);
            seen.push_back(strips.at(0).depth_bias);
        }
        return seen;
    };
    std::vector<int> during_edges;
    // The polygons are drawn from inside the call that draws the edges, while the strip's
    // rendition is in use. The callback must be set before that call, as an empty function would
    // throw.
    host.draw_line = [&] { during_edges = biases(); };

    canvas.face().depth_bias = 7;
    canvas.line().weight = 3;
    // The copy is taken after the weight is set, so it carries the wide line. The new bias of 9
    // goes to the copy alone, and the canvas keeps 7.
    KT_Rendition edges = canvas.state;
    edges.unique().face.unique().depth_bias = 9;
    edges.unique().misc.unique().advanced_options.flags = KT_Advanced_Options::edges_only;
    canvas.data().call(slot::draw_dci_gouraud_polytriangle, &edges, 3, triangle.data(),
                       std::array<KT_RGB32, 3>{}.data());
    EXPECT_EQ(during_edges, (std::vector{9, 9, 7, 7}));
    // Once the edges are done, the strip's bias of 9 must no longer reach the float polygons.
    EXPECT_EQ(biases(), (std::vector{7, 7, 7, 7}));
}

TEST_F(Polygons, ReleaseWhatTheyHoldWhenASlotThrows) {
    const long before = standin::live_allocations();
    slots_throw = true;
    // With 65 points the outline is past the limit for one strip, so the throw comes while it is
    // being cut up. Both the memory and any hold on the rendition must be given back on that way
    // out.
    for (const std::size_t number : {74, 77})
        EXPECT_THROW(draw(number, convex(65)), std::runtime_error);
    EXPECT_EQ(standin::live_allocations(), before);
    EXPECT_EQ(canvas.state->reference_count, 1);
}

} // namespace
} // namespace testing_support
