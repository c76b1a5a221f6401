// Which pixels a strip covers, and with which interpolated values.
#include "tests/triangles/strips.h"

#include <array>
#include <cmath>

namespace testing_support {
namespace {

// Points 0, 1 and 2 make the first triangle and points 1, 2 and 3 the second. A span starts at its
// rounded left edge and stops before its rounded right one: in row 2, 'a' runs from 0 up to 3, as
// 2.5 rounds up, and 'b' from 3 up to 4. Pictures list the highest row first.
TEST(Geometry, LeavesTheTopRowAndTheRightEndsToTheNeighbours) {
    const Picture expected = {"......", //
                              "abbb..", //
                              "aaab..", //
                              "aaaab.", //
                              "aaaaa."};
    // From row 0 up, the shared edge is at 5, 3.75, 2.5 and 1.25, and the right one at 5, 4.5, 4
    // and 3.5. Halves round up.
    const Points points = {{0, 0, 0}, {5, 0, 0}, {0, 4, 0}, {3, 4, 0}};
    for (const Point_Kind kind : all_point_kinds) {
        Canvas canvas(rgb, 6, 5);
        draw(with_tiling(canvas), kind, {colorized, points, {1, 2}});
        EXPECT_EQ(canvas.picture({{1, 'a'}, {2, 'b'}}), expected) << kind;
    }
}

TEST(Geometry, InterpolatesColorAndDepthWhateverTheOrderOfTheVertices) {
    struct Row {
        int row, first_column;
        Words colors, depths;
    };
    // Each end of a span is rounded first, and the steps between are equal. In row 2 the left edge
    // is a sixth of the way from depth 100 to 500, giving 167, and the right edge, at column 5, is
    // halfway from 100 to 300, giving 200. Four pixels share the 33 between them: 167, 175.25,
    // 183.5 and 191.75. Row 1 is absent because both edges meet there at column 1.
    const Row rows[] = {
        {2, 1, {0xD5002B, 0xC02020, 0xAB4016, 0x95600B}, {167, 175, 184, 192}},
        {3,
         2,
         {0xAA0055, 0x922449, 0x79493D, 0x616D31, 0x499224, 0x31B618, 0x18DB0C},
         {233, 243, 252, 262, 271, 281, 290}},
        {4,
         2,
         {0x800080, 0x6B2075, 0x55406B, 0x405F60, 0x2B7F55, 0x159F4B},
         {300, 308, 317, 325, 333, 342}},
        {5, 2, {0x5500AA, 0x4020A0, 0x2B4095, 0x15608B}, {367, 375, 384, 392}},
        {6, 3, {0x2B00D5, 0x1520CA}, {433, 442}},
    };
    Snapshot expected{Words(80, 0), Words(80, 0xFFFF)};
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.colors.size(); ++i) {
            expected.colors[row.row * 10 + row.first_column + i] = 0xFF000000 | row.colors[i];
            expected.depths[row.row * 10 + row.first_column + i] = row.depths[i];
        }
    }

    // The window origin and the depth bias bring these to (1, 1, 100), (9, 3, 300), (3, 7, 500).
    const Points points = {{21, -9, 70}, {29, -7, 270}, {23, -3, 470}};
    const Words colors = {0xFF0000, 0x00FF00, 0x0000FF};
    // The sorted start matters: next_permutation stops when it wraps round to sorted order, so
    // another start would skip some of the six orders.
    std::array order{0, 1, 2};
    do {
        const auto [a, b, c] = order;
        Canvas canvas(rgb_z, 10, 8, {20, -10});
        canvas.face().depth_bias = 30;
        draw(canvas, as_dci,
             {gouraud, {points[a], points[b], points[c]}, {colors[a], colors[b], colors[c]}});
        EXPECT_EQ(canvas.snapshot(), expected) << a << b << c;
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Geometry, RoundsFloatPointsWithHalvesGoingUp) {
    // 0.49999997F is the telling case: adding 0.5 in single precision rounds the sum to 1, while
    // an exact sum would stay below 1 and floor to 0. The expected answer is 1.
    const std::pair<float, int> cases[] = {{2.5F, 3},  {2.49F, 2},  {0.49999997F, 1},
                                           {-0.5F, 0}, {-1.5F, -1}, {-2.6F, -3}};
    for (const auto& [value, rounded] : cases) {
        for (const Point_Kind kind : {as_2d, as_dc}) {
            Canvas actual(rgb_z, 12, 12, {-4, -4}), expected(rgb_z, 12, 12, {-4, -4});
            actual.face().depth_bias = expected.face().depth_bias = 10;
            const KT_Point points[] = {{value, value, value}, {7, value, value}, {value, 7, value}};
            call(actual, plain, kind, 3, points, nullptr);
            const int v = rounded;
            draw(expected, as_dci, {plain, {{v, v, v}, {7, v, v}, {v, 7, v}}, {0xFF000000}});
            EXPECT_EQ(actual.snapshot(), expected.snapshot()) << value;
        }
    }
}

// Half-clear white on black shows a crack as black, and an overlap as a lighter grey.
TEST(Geometry, AMeshCoversEveryPixelOnce) {
    // Grid corners lie at 0, 9 and so on up to 63 and move by at most 2, so they stay within the
    // window, which spans -2 to 65.
    constexpr int cells = 7, cell = 9;
    for (unsigned seed = 0; seed < 40; ++seed) {
        Random random(seed);
        const bool across = seed % 2 == 1;
        Canvas canvas(seed % 4 < 2 ? rgb_blend : rgb_blend_z, 68, 68, {-2, -2});
        // The moved border can come in as far as 2 on the left and 61 on the right, and a right
        // end is left out, so 60 is the last column sure to be covered.
        const KT_Int_Rectangle covered = {2, cells * cell - 3, 2, cells * cell - 3};
        const KT_Int_Rectangle checked = widened(covered, across ? -random.between(0, 20) : 0);
        if (across) canvas.window().clip_rect = checked;

        Points grid[cells + 1];
        for (int row = 0; row <= cells; ++row) {
            for (int column = 0; column <= cells; ++column) {
                const int x = column * cell, y = row * cell;
                grid[row].push_back(random.point(widened({x, x, y, y}, 2)));
                grid[row].back().z = 0;
            }
        }
        for (int row = 0; row < cells; ++row) {
            Strip strip{plain, {}, {0x80FFFFFF}};
            for (int column = 0; column <= cells; ++column)
                strip.points.insert(strip.points.end(), {grid[row][column], grid[row + 1][column]});
            draw(canvas, across ? as_2di : as_dci, strip);
        }
        for (int y = checked.ymin; y <= checked.ymax; ++y)
            for (int x = checked.xmin; x <= checked.xmax; ++x)
                ASSERT_EQ(canvas.pixel(x + 2, y + 2), 0xFF808080) << "seed " << seed;
    }
}

// With a pattern, short spans have no rule of their own.
TEST(Geometry, AClippedTriangleIsTheWholeTriangleInsideTheRectangle) {
    for (const Variant& variant : {rgb_z, mapped_z}) {
        Canvas whole(variant, 40, 30, {7, -5}), clipped(variant, 40, 30, {7, -5});
        enter(whole, patterned);
        enter(clipped, patterned);
        for (unsigned seed = 0; seed < 100; ++seed) {
            Random random(seed);
            Strip strip = random_strip(random, gouraud, 3, whole.window().extent);
            strip.colors[1] = strip.colors[0] ^ 0x80; // never nearly flat
            // The window spans 7 to 46 across and -5 to 24 upwards, so a rectangle that reaches 10
            // further from such a corner still lies inside it.
            const KT_DCI_Point corner = random.point({7, 36, -5, 14});
            const KT_Int_Rectangle clip = {corner.x, corner.x + 10, corner.y, corner.y + 10};
            clipped.window().clip_rect = clip;
            whole.fill(0);
            clipped.fill(0);
            draw(whole, as_dci, strip);
            draw(clipped, as_2di, strip);

            // What lies outside the clip rectangle goes back to the cleared state, so the
            // comparison also fails if the clipped canvas writes colour or depth there. Inside,
            // the values must match exactly: a cut must not restart the interpolation with other
            // rounding.
            Snapshot expected = whole.snapshot();
            for (int i = 0; i < 40 * 30; ++i) {
                const int x = i % 40 + 7, y = i / 40 - 5;
                if (x >= clip.xmin && x <= clip.xmax && y >= clip.ymin && y <= clip.ymax) continue;
                expected.colors[i] = 0;
                expected.depths[i] = 0xFFFF;
            }
            ASSERT_EQ(clipped.snapshot(), expected) << variant << " seed " << seed;
        }
    }
}

// Skipped, inside and crossing triangles alternate, and each must find its own colours.
TEST(Geometry, AStripIsItsTrianglesOneAfterAnother) {
    for (const Variant& variant : all_variants) {
        Canvas at_once(variant, 24, 24), one_by_one(variant, 24, 24);
        with_tiling(at_once);
        for (unsigned seed = 0; seed < 30; ++seed) {
            Random random(seed);
            const Shading shading = all_shadings[seed % 3];
            const Point_Kind kind = all_point_kinds[seed % 5];
            const int reach = kind == as_dc || kind == as_dci ? 0 : random.between(0, 12);
            const int count = random.one_in(3) ? random.between(63, 70) : random.between(4, 9);
            const Strip strip =
                random_strip(random, shading, count, widened({0, 23, 0, 23}, reach));
            at_once.fill(0);
            one_by_one.fill(0);
            draw(at_once, kind, strip);
            // A strip of n points has n - 2 triangles. Drawing them in strip order matters, as
            // later ones may cover or blend with earlier ones.
            for (int i = 0; i + 2 < count; ++i) {
                const auto points = strip.points.begin() + i;
                // Triangle i takes its colours from position i on: the first one when each
                // triangle has its own, the first three when each vertex has. A lone colour serves
                // them all.
                const auto colors = strip.colors.begin() + (strip.colors.size() == 1 ? 0 : i);
                draw(one_by_one, as_2di,
                     {shading, {points, points + 3}, {colors, strip.colors.end()}, strip.single});
            }
            ASSERT_EQ(at_once.snapshot(), one_by_one.snapshot()) << variant << " seed " << seed;
        }
    }
}

TEST(Geometry, ATriangleWithNoVertexInsideStillCoversTheRectangle) {
    for (const Variant& variant : all_variants) {
        for (const Path& path : {crossing, masked_crossing}) {
            // The last size makes the base 2^31 wide, one more than the largest int, so a
            // difference of two x values no longer fits.
            for (const int far : {20, 4000, 1 << 30}) {
                Canvas canvas(variant, 3, 2);
                path.draw(canvas, {plain, {{-far, -far, 0}, {far, -far, 0}, {0, far, 0}}, {~0U}},
                          1);
                EXPECT_EQ(canvas.picture(), Picture(2, "###")) << variant << path.name << far;
            }
        }
    }
}

// The exact plane through three values, one at each vertex.
struct Plane {
    // Solves the two equations for the rise along both edges from p[0] by Cramer's rule. Three
    // points in one line make the divisor zero, and the coordinate differences are still taken in
    // int, so they must fit.
    Plane(const Points& p, double v0, double v1, double v2) {
        const double x1 = p[1].x - p[0].x, y1 = p[1].y - p[0].y;
        const double x2 = p[2].x - p[0].x, y2 = p[2].y - p[0].y;
        per_x = ((v1 - v0) * y2 - (v2 - v0) * y1) / (x1 * y2 - x2 * y1);
        per_y = ((v2 - v0) * x1 - (v1 - v0) * x2) / (x1 * y2 - x2 * y1);
        at_zero = v0 - per_x * p[0].x - per_y * p[0].y;
    }

    double at(int x, int y) const { return at_zero + per_x * x + per_y * y; }
    double over_two_pixels() const { return 2 * std::hypot(per_x, per_y); }

    double at_zero, per_x, per_y;
};

// Such a triangle is cut to a polygon first, whose corners are rounded: hence the tolerances.
TEST(Geometry, AHugeTriangleKeepsItsEdgesAndItsPlanes) {
    Canvas canvas(rgb_z, 16, 16);
    int covered = 0;
    for (unsigned seed = 0; seed < 400; ++seed) {
        Random random(seed);
        const int reach = random.one_in(2) ? 50'000 : 5'000'000;
        Strip strip = random_strip(random, gouraud, 3, widened({}, reach));
        Points& p = strip.points;
        // The midpoint of p[0] and this new p[1] is (8, 8), so the edge between them passes the
        // middle of the window.
        if (random.one_in(2)) p[1] = {16 - p[0].x, 16 - p[0].y, p[1].z}; // through the window
        strip.colors = {0xFF0000, 0x00FF00, 0x0000FF};
        canvas.fill(0);
        draw(canvas, as_2di, strip);

        const Plane depth(p, p[0].z, p[1].z, p[2].z);
        // The order follows the pixel's bytes from the lowest: blue is full at the third vertex,
        // green at the second, red at the first.
        const Plane channels[] = {{p, 0, 0, 255}, {p, 0, 255, 0}, {p, 255, 0, 0}};
        for (int i = 0; i < 16 * 16; ++i) {
            const int x = i % 16, y = i / 16;
            const std::uint32_t pixel = canvas.pixel(x, y);
            // Each channel is zero along one edge, and positive on its inner side.
            double inwards = 1;
            // A channel divided by its steepest change over two pixels is the distance to its
            // edge, in units of two pixels. The smallest of the three must be above -1 for a drawn
            // pixel and below 1 for an empty one: a drawn pixel 1 outside has -0.5 and passes, one
            // 3 outside has -1.5 and fails.
            for (const Plane& channel : channels)
                inwards = std::min(inwards, channel.at(x, y) / channel.over_two_pixels());
            ASSERT_TRUE(pixel ? inwards > -1 : inwards < 1) << "seed " << seed;
            if (!pixel) continue;
            ++covered;
            ASSERT_NEAR(canvas.depth(x, y), depth.at(x, y), 4 + depth.over_two_pixels()) << seed;
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(pixel >> 8 * c & 0xFF, channels[c].at(x, y), 3) << "seed " << seed;
        }
    }
    // Guards against a pass with next to nothing drawn: the loops look at 400 * 256 = 102,400
    // pixels.
    EXPECT_GT(covered, 20'000);
}

} // namespace
} // namespace testing_support
