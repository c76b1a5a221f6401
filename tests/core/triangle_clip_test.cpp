// The triangle clipper: the order of its points, its corner cases, and what it carries along.
#include "core/framework/triangle_clip.h"
#include "tests/core/helpers.h"

#include <cmath>

namespace zbuffer {
namespace {

using testing_support::argb;
using Triangle = std::array<KT_Int_XY, 3>;
using Points = std::vector<std::array<int, 2>>;

// The bounds are inclusive: a point with x = 10 or y = 10 is still inside.
constexpr KT_Int_Rectangle square{0, 10, 0, 10};

constexpr int depth_at(int x, int y) {
    // The depth is linear with whole coefficients, so it is exact at every integer point. A cut at
    // (10, 4) must give 5000 + 30 - 8 = 5022.
    return 5000 + 3 * x - 2 * y;
}

Small_Strip strip_of(const Triangle& triangle) {
    Small_Strip strip{3};
    std::ranges::transform(triangle, strip.points.begin(), [](KT_Int_XY p) {
        return KT_DCI_Point{p.x, p.y, depth_at(p.x, p.y)};
    });
    return strip;
}

TEST(Triangle_Clip, GivesThePolygonInStripOrderWithDepthsOnThePlane) {
    // The expected points run in strip order, so a quadrilateral crosses over in the middle. In
    // the cut-off case the slanted edge falls by 6 over 12 and has fallen 2 at x = 10, hence the
    // corner (10, 4). In the last case the long edges enter the square only after 99999 of 100003
    // steps, where a small error in the fraction would move the corner.
    const struct {
        const char* name;
        Triangle triangle;
        Points expected;
    } cases[] = {
        {"inside, touching the bounds", {{{0, 0}, {10, 1}, {2, 10}}}, {{10, 1}, {2, 10}, {0, 0}}},
        {"outside, past a corner", {{{5, 20}, {20, 5}, {20, 20}}}, {}},
        {"around the rectangle",
         {{{-5, -5}, {40, -5}, {-5, 40}}},
         {{0, 0}, {0, 10}, {10, 0}, {10, 10}}},
        {"around it, first edge upright",
         {{{-5, -5}, {-5, 40}, {40, -5}}},
         {{0, 0}, {0, 10}, {10, 0}, {10, 10}}},
        {"one vertex cut off", {{{2, 2}, {14, 2}, {2, 8}}}, {{10, 2}, {10, 4}, {2, 2}, {2, 8}}},
        {"three corners, anticlockwise",
         {{{25, -10}, {-10, 25}, {-10, -10}}},
         {{10, 5}, {5, 10}, {10, 0}, {0, 10}, {0, 0}}},
        {"three corners, clockwise",
         {{{-10, 25}, {25, -10}, {-10, -10}}},
         {{5, 10}, {10, 5}, {0, 10}, {10, 0}, {0, 0}}},
        {"a corner between two edges",
         {{{5, 5}, {30, 5}, {5, 30}}},
         {{10, 5}, {10, 10}, {5, 5}, {5, 10}}},
        {"entered in its last thousandth",
         {{{-99999, 2}, {4, 2}, {-99999, 100005}}},
         {{0, 2}, {4, 2}, {0, 6}}},
    };
    for (const auto& [name, triangle, expected] : cases) {
        const Small_Strip strip = clip_triangle_to_rectangle(strip_of(triangle), square);
        Points points;
        // Only the first count entries belong to the result. An empty result has a count of 0 and
        // compares equal to an empty list.
        for (const auto& [x, y, z] : std::span(strip.points).first(strip.count)) {
            points.push_back({x, y});
            EXPECT_EQ(z, depth_at(x, y)) << name;
        }
        EXPECT_EQ(points, expected) << name;
    }
}

TEST(Triangle_Clip, TruncatesColoursAndInterpolatesTextureCoordinates) {
    Small_Strip triangle = strip_of({{{6, 6}, {22, 6}, {6, 14}}});
    // The channel values are chosen to leave fractions. A quarter of the way to the second vertex,
    // alpha is 255 * 0.75 = 191.25, red 63.75 and blue 1.75, which truncate to 0xBF, 0x3F and 1.
    triangle.colors = {argb(0xFF000000), argb(0x00FF0007), argb(0xFF00FF00)};
    // With these coordinates u and v are the weights of the second and third vertex. At (10, 10)
    // they are 4 / 16 and 4 / 8.
    triangle.parameters = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    // A quarter along one edge, the corner (10, 10), the first vertex, and half along another edge.
    const std::tuple<std::uint32_t, float, float> expected[] = {{0xBF3F0001, 0.25F, 0},
                                                                {0xBF3F7F01, 0.25F, 0.5F},
                                                                {0xFF000000, 0, 0},
                                                                {0xFF007F00, 0, 0.5F}};
    const Small_Strip strip = clip_triangle_to_rectangle(triangle, square);
    // The count is asserted first because the loop below indexes the four expected entries with
    // it.
    ASSERT_EQ(strip.count, 4);
    for (int k = 0; k < strip.count; ++k)
        EXPECT_EQ(std::tuple(std::bit_cast<std::uint32_t>(strip.colors[k]), strip.parameters[k].u,
                             strip.parameters[k].v),
                  expected[k]);
}

// The distance of a point inside a triangle from its nearest edge; outside, a negative number.
double clearance(const KT_DCI_Point* corners, const KT_DCI_Point& p) {
    std::array<double, 3> distances{};
    for (int k = 0; k < 3; ++k) {
        const KT_DCI_Point &a = corners[k], &b = corners[(k + 1) % 3];
        // An edge of no length would divide by zero. A triangle with such an edge covers nothing,
        // so it reports a point outside.
        if (a.x == b.x && a.y == b.y) return -1;
        // The cross product over the edge's length is the distance from the edge, positive on its
        // left. For corners (0, 0), (10, 0), (0, 10) and the point (2, 3) the distances are 3, 3.5
        // and 2.
        distances[k] = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) /
                       std::hypot(b.x - a.x, b.y - a.y);
    }
    // Going round the other way turns all three signs, so the second term serves clockwise
    // triangles. In the example above either order gives 2. This matters because the triangles of
    // a strip turn alternately.
    return std::max(std::ranges::min(distances), -std::ranges::max(distances));
}

TEST(Triangle_Clip, TheStripCoversWhatTheTriangleCoversOfTheRectangle) {
    constexpr KT_Int_Rectangle rectangle{-100, 100, -200, 100};
    for (unsigned seed = 0; seed < 2000; ++seed) {
        testing_support::Random random(seed);
        Small_Strip triangle{3};
        for (KT_DCI_Point& p : std::span(triangle.points).first(3)) {
            p = random.point({-4, 4, -4, 4}); // a coarse grid, so that edges often meet corners
            // The rectangle's bounds are multiples of 100 too, so vertices can fall exactly on its
            // sides and corners.
            p = {100 * p.x, 100 * p.y, 0};
        }
        const Small_Strip strip = clip_triangle_to_rectangle(triangle, rectangle);
        for (int sample = 0; sample < 20; ++sample) {
            const KT_DCI_Point p = random.point(rectangle);
            const double inside = clearance(triangle.points.data(), p);
            if (std::abs(inside) <= 2) continue; // the cuts are rounded
            bool covered = false;
            // Every three consecutive points form one triangle. With fewer than three points the
            // loop does not run and nothing is covered.
            for (int k = 0; k + 2 < strip.count; ++k)
                covered |= clearance(&strip.points[k], p) >= 0;
            // The sample is taken from the rectangle, so the triangle alone decides whether the
            // strip has to cover it.
            ASSERT_EQ(covered, inside > 0) << "seed " << seed;
        }
    }
}

// A polygon given round in order, as the clipper would give it in strip order.
Small_Strip polygon(const Points& corners) {
    Small_Strip strip{static_cast<int>(corners.size())};
    for (int k = 0; k < strip.count; ++k) {
        // The helper turns a place in the strip into a place on the way round. For four corners
        // the places are 0, 1, 3, 2, so the square comes out as (0, 0), (10, 0), (0, 10), (10,
        // 10).
        const auto [x, y] = corners[static_cast<std::size_t>(strip_order(k, strip.count))];
        strip.points[static_cast<std::size_t>(k)] = {x, y, 0};
    }
    return strip;
}

// Each piece as its three corners.
std::vector<Points> pieces(const Small_Strip& strip, const Triangle& triangle) {
    const KT_DCI_Point cut[3] = {{triangle[0].x, triangle[0].y, 0},
                                 {triangle[1].x, triangle[1].y, 0},
                                 {triangle[2].x, triangle[2].y, 0}};
    std::vector<Points> found;
    // The uncut triangle is passed along with the strip because its direction tells which pieces
    // are turned over. The other arguments of the callback do not matter here, and the corners are
    // copied out during the call.
    for_each_piece(strip, cut, square, [&](const KT_DCI_Point* p, auto, auto, auto) {
        found.push_back({{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}});
    });
    return found;
}

// Rounding its corners can bend a cut polygon in, or turn a sliver of it over.
TEST(Cut_Polygons, GivePiecesThatNeitherOverlapNorLieTurnedOver) {
    // Both triangles contain the whole square and differ only in direction.
    const Triangle counter_clockwise{{{-50, -50}, {60, -50}, {5, 60}}};
    const Triangle clockwise{{{-50, -50}, {5, 60}, {60, -50}}};
    // The sliver goes round against its triangle and yields nothing. At the fold, (5, 9) lies one
    // below the line between its neighbours, so a plain strip would not fit; the fan from it gives
    // 5 - 2 = 3 pieces. Repeating that corner must give the same three, without an empty piece for
    // the double. The full rectangle is kept in either direction, unlike the sliver.
    const struct {
        const char* name;
        Points corners;
        Triangle triangle;
        std::vector<Points> expected;
    } cases[] = {
        {"a convex polygon keeps its strip",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         counter_clockwise,
         {{{0, 0}, {10, 0}, {0, 10}}, {{10, 0}, {0, 10}, {10, 10}}}},
        {"a sliver turned over is left out", {{0, 0}, {0, 10}, {1, 5}}, counter_clockwise, {}},
        {"a triangle without area has no pieces",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{{-50, -50}, {0, 0}, {50, 50}}},
         {}},
        {"a fold is filled as a fan from it",
         {{0, 0}, {10, 0}, {10, 10}, {5, 9}, {0, 10}},
         counter_clockwise,
         {{{5, 9}, {0, 10}, {0, 0}}, {{5, 9}, {0, 0}, {10, 0}}, {{5, 9}, {10, 0}, {10, 10}}}},
        {"a repeated corner hides no fold",
         {{0, 0}, {10, 0}, {10, 10}, {5, 9}, {5, 9}, {0, 10}},
         counter_clockwise,
         {{{5, 9}, {0, 10}, {0, 0}}, {{5, 9}, {0, 0}, {10, 0}}, {{5, 9}, {10, 0}, {10, 10}}}},
        // Its own order goes round the other way from the triangle.
        {"the rectangle inside a triangle",
         {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
         counter_clockwise,
         {{{0, 0}, {0, 10}, {10, 0}}, {{0, 10}, {10, 0}, {10, 10}}}},
        {"the rectangle inside a clockwise triangle",
         {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
         clockwise,
         {{{0, 0}, {0, 10}, {10, 0}}, {{0, 10}, {10, 0}, {10, 10}}}},
    };
    for (const auto& [name, corners, triangle, expected] : cases)
        EXPECT_EQ(pieces(polygon(corners), triangle), expected) << name;
}

} // namespace
} // namespace zbuffer
