// Strips of double points, which may lie farther away than an int can say.
#include "tests/triangles/strips.h"

#include <stdexcept>

namespace testing_support {
namespace {

const Points in_window = {{100, 50, 0}, {104, 50, 0}, {100, 54, 0}};

TEST(Preclipped, ForwardsRoundedPointsAndTheClipInBufferCoordinates) {
    struct Spy : standin::Observer {
        bool standard_draw(const standin::Standard_Request& request) override {
            const auto [x, y, z] = *static_cast<const KT_DCI_Point*>(request.points);
            // The clip rectangle has to be read during the call, as the caller's own is back in
            // place afterwards.
            const auto [xmin, xmax, ymin, ymax] = (*request.rendition)->window->clip_rect;
            seen = {static_cast<int>(request.slot), x, y, z, xmin, xmax, ymin, ymax};
            return true;
        }
        std::vector<int> seen;
    };
    const KT_Point_D points[] = {{100.4, -0.5, 7.5}, {0, 0, 0}, {1e9, 0, 0}};
    const KT_RGB32 colors[3] = {};
    for (const Shading shading : all_shadings) {
        Canvas canvas(mapped, 5, 5, {100, 50});
        enter(with_tiling(canvas), host_pattern);
        canvas.window().clip_rect = {90, 103, 51, 70};
        Spy spy;
        call(canvas, shading, as_preclipped, 3, points, colors);
        const int target = static_cast<int>(slot_number(shading, as_2di));
        // Rounding gives (100, 0, 8), as -0.5 goes up to 0, and taking off the origin (100, 50)
        // leaves (0, -50, 8). The clip meets the window in columns 100 to 103 and rows 51 to 54,
        // which become 0 to 3 and 1 to 4. Depth has no origin.
        EXPECT_EQ(spy.seen, (std::vector{target, 0, -50, 8, 0, 3, 1, 4}));
        EXPECT_EQ(canvas.window().clip_rect.xmin, 90);
    }
}

TEST(Preclipped, CutsFarTrianglesAndKeepsEachWithItsColors) {
    // One triangle in the window, one that reaches far to the right, and three that miss it.
    const KT_Point_D points[] = {{100, 50, 0},  {100, 54, 0},  {104, 50, 0}, {1e12, 54, 0},
                                 {2e12, 50, 0}, {2e12, 60, 0}, {3e12, 50, 0}};
    const KT_RGB32 colors[] = {argb(1), argb(2), argb(3), argb(4), argb(5)};
    Canvas canvas(rgb, 6, 5, {100, 50});
    call(with_tiling(canvas), colorized, as_preclipped, 7, points, colors);
    // The bottom row comes last in a picture and is not compared; the edge from (104, 50) to
    // (2e12, 50) runs along it.
    const Picture picture = canvas.picture({{1, 'a'}, {2, 'b'}});
    EXPECT_EQ(Picture(picture.begin(), picture.end() - 1),
              (Picture{"......", "abbbbb", "aabbbb", "aaabbb"}));

    // Halfway between a black and a blue end, the window is half blue.
    const KT_Point_D shaded[] = {{-1e10, 0, 0}, {1e10, 0, 0}, {0, 1e10, 0}};
    // The third end has the middle value, so blue stays at 100 all the way up from the middle of
    // the base.
    const KT_RGB32 ends[] = {argb(0), argb(200), argb(100)};
    call(canvas, gouraud, as_preclipped, 3, shaded, ends);
    EXPECT_NEAR(canvas.pixel(2, 2) & 0xFF, 100, 3);
}

TEST(Preclipped, RasterisesTheMaskAtTheEstablishedOrigin) {
    Canvas canvas(rgb, 5, 5, {100, 50});
    // In buffer terms the mask leaves columns 1 to 4 of rows 0 and 1. It has to stay put while the
    // preclipped points are moved by the origin, or the two kinds would show different pictures.
    with_tiling(canvas).mask_all_but({101, 104, 50, 51});
    for (const Point_Kind kind : {as_preclipped, as_dci}) {
        canvas.fill(0);
        draw(canvas, kind, {plain, in_window, {1}});
        EXPECT_EQ(canvas.picture(), (Picture{".....", ".....", ".....", ".##..", ".###."})) << kind;
    }
}

TEST(Preclipped, RestoresTheOriginWhenTheHostThrows) {
    struct Failing_Host : standin::Observer {
        bool standard_draw(const standin::Standard_Request&) override {
            throw std::runtime_error("the host failed");
        }
    } host;
    Canvas canvas(rgb, 5, 5, {100, 50});
    enter(with_tiling(canvas), host_pattern);
    // Counted before the throw, so that anything the failed draw leaves allocated shows.
    const long allocations = standin::live_allocations();
    EXPECT_THROW(draw(canvas, as_preclipped, {plain, in_window, {1}}), std::runtime_error);
    EXPECT_EQ(standin::live_allocations(), allocations);

    enter(canvas, usual);
    // If the window were still set up for buffer coordinates, these points would lie far outside
    // the five by five pixels and nothing would show.
    draw(canvas, as_dci, {plain, in_window, {1}});
    EXPECT_EQ(canvas.picture(), (Picture{".....", "#....", "##...", "###..", "####."}));
}

TEST(Preclipped, DrawsNothingThroughAnEmptySlot) {
    for (const Shading shading : all_shadings) {
        Canvas canvas(rgb, 5, 5, {100, 50});
        // Preclipped strips go on through the 2DI slot of the same shading, so with that slot
        // empty the call has to end without drawing or crashing.
        with_tiling(canvas).data().action_table[slot_number(shading, as_2di)] = {};
        draw(canvas, as_preclipped, {shading, in_window, {1, 1, 1}});
        EXPECT_EQ(canvas.picture(), Picture(5, ".....")) << shading;
    }
}

} // namespace
} // namespace testing_support
