// The stand-in's polygons, masks, clipping and matrices.
#include "tests/support/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

using namespace testing_support;
using Points = std::vector<KT_Point>;

constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();
constexpr float infinite = std::numeric_limits<float>::infinity();

int count(const Points& points) {
    return static_cast<int>(points.size());
}

// Twice the signed area of each triangle.
std::vector<float> triangulate(const Points& points) {
    std::vector<float> areas;
    // The callback cannot capture, because it is passed with a plain user pointer, so the result
    // vector travels through that pointer and has to outlive the call.
    KT_Contour_Set(count(points), points.data(), false)
        ->triangulate(
            [](const KT_Point* a, const KT_Point* b, const KT_Point* c, void* user) {
                // The cross product of the two edges that leave a. For (0,0), (4,2), (2,2) it is 4
                // * 2 - 2 * 2 = 4, and it turns negative when the corners run the other way round.
                static_cast<std::vector<float>*>(user)->push_back((b->x - a->x) * (c->y - a->y) -
                                                                  (b->y - a->y) * (c->x - a->x));
            },
            &areas);
    return areas;
}

// Rasterizes the outline into a 10 by 4 mask whose first column is device x origin.x. A set mask
// bit hides its pixel, so '#' marks a clear bit, a pixel that shows.
Canvas::Picture mask_of(const Points& outline, KT_Int_XY origin) {
    Frame_Buffer_Mask mask;
    mask.establish_configuration(10, 4, origin.x, origin.y);
    mask.clear_and_rasterize_mask(KT_Contour_Set(count(outline), outline.data(), false));
    Canvas::Picture picture(4);
    // The leftmost pixel of each byte is its highest bit: x = 9 reads byte 1 with 0x40.
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 10; ++x)
            picture[row] += mask.mask_image->rows_top_down[row][x / 8] & 0x80 >> x % 8 ? '.' : '#';
    return picture;
}

std::vector<int> coordinates(std::span<const KT_DCI_Point> points) {
    std::vector<int> values;
    for (const KT_DCI_Point& p : points) values.insert(values.end(), {p.x, p.y, p.z});
    return values;
}

TEST(Polygons, RankAndTrianglesFromEveryStartInBothDirections) {
    const struct {
        const char* name;
        Points points;
        bool convex;
        float twice_area; // 0 for an outline that crosses itself
    } cases[] = {
        {"straight corner", {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true, 32},
        {"dart", {{0, 0, 0}, {4, 2, 0}, {0, 4, 0}, {2, 2, 0}}, false, 8},
        {"doubled notch", {{0, 0, 0}, {4, 2, 0}, {0, 4, 0}, {2, 2, 0}, {2, 2, 0}}, false, 8},
        {"notch on a diagonal", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 2, 0}, {0, 4, 0}}, false, 24},
        {"U",
         {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}},
         false,
         14},
        {"pentagram", {{0, 5, 0}, {3, -4, 0}, {-5, 2, 0}, {5, 2, 0}, {-3, -4, 0}}, false, 0},
        {"wild", {{0, 0, 0}, {not_a_number, 1, 0}, {infinite, -infinite, 0}, {1, 9, 0}}, false, 0},
    };
    for (const auto& c : cases) {
        Points points = c.points;
        // The first n turns take each vertex as the start. Turn n reverses the list once, and the
        // other n turns walk it in the opposite direction.
        for (int turn = 0; turn < 2 * count(points); ++turn) {
            SCOPED_TRACE(testing::Message() << c.name << ' ' << turn);
            std::rotate(points.begin(), points.begin() + 1, points.end());
            if (turn == count(points)) std::ranges::reverse(points);
            // Rank 0 stands for convex, and a vertex in the middle of a straight side does not
            // spoil it.
            EXPECT_EQ(KD_Rank_Polygon(count(points), points.data()).rank == 0, c.convex);
            const std::vector<float> areas = triangulate(points);
            // n points give n - 2 triangles even when the outline crosses itself or holds NaN, so
            // a caller can rely on the count.
            EXPECT_EQ(areas.size(), points.size() - 2);
            // Absolute values are summed, since the reversed outlines give negative areas and a
            // triangle outside the outline must add to the total instead of cancelling. The dart
            // splits into 4 + 4 = 8. The comparison can be exact because the coordinates are small
            // integers.
            float covered = 0; // more than the area if a triangle sticks out
            for (const float area : areas) covered += std::abs(area);
            EXPECT_TRUE(c.twice_area == 0 || covered == c.twice_area) << covered;
        }
    }
}

TEST(Mask, ShowsTheDevicePointsInsideByTheEvenOddRule) {
    // Corners lie on half coordinates, so no device point falls on a corner. At y = 20 the left
    // wing spans x from 100.5 to 101.5 and holds just 101, which is column 1.
    const Points bow_tie{
        {100.5F, 19.5F, 0}, {108.5F, 23.5F, 0}, {108.5F, 19.5F, 0}, {100.5F, 23.5F, 0}};
    EXPECT_EQ(mask_of(bow_tie, {100, 20}),
              (Canvas::Picture{".#......#.", ".###..###.", ".###..###.", ".#......#."}));
    // With this origin, columns after the first lie beyond the range of int, so a device
    // coordinate computed in int would overflow. The triangle still has to cover them all.
    const Points vast{{-1e30F, -1e30F, 0}, {1e30F, -1e30F, 0}, {0, 1e30F, 0}};
    EXPECT_EQ(mask_of(vast, {INT_MAX, INT_MAX}), Canvas::Picture(4, "##########"));
    // An outline without a usable edge hides everything, rather than leaving the mask open.
    const Points nowhere{{not_a_number, 0, 0}, {5, not_a_number, 0}, {infinite, infinite, 0}};
    EXPECT_EQ(mask_of(nowhere, {}), Canvas::Picture(4, ".........."));
}

TEST(Clip, RejectsOnlyPointsThatShareASide) {
    const KT_Int_Rectangle box{0, 9, 0, 9};
    // The outcodes are bit sets: 1 left, 2 above, 4 right, 8 below. So (-1, 10) gives 1 + 2 = 3,
    // and NaN counts as both left and right, 5, which keeps it from passing as inside.
    const KT_Point_D points[] = {{0, 9, 0},   {9, 0, 0},  {-1, 10, 0},
                                 {10, 10, 0}, {5, -1, 0}, {not_a_number, 5, 0}};
    KT_Outcode codes[6];
    EXPECT_EQ(KD_Clip(box, 2, points, codes), 2);
    // Codes 3 and 6 share the bit for above, so the pair is rejected with 0. Adding the point with
    // code 8 leaves no common side, and the answer becomes -1 although none of the three is
    // inside.
    EXPECT_EQ(KD_Clip(box, 2, points + 2, codes), 0);
    EXPECT_EQ(KD_Clip(box, 3, points + 2, codes), -1);
    EXPECT_EQ(KD_Clip(box, -4, points, codes), 0);
    // This call comes last because it fills all six codes that the next line compares.
    EXPECT_EQ(KD_Clip(box, 6, points, codes), -1);
    EXPECT_EQ(std::vector<int>(codes, codes + 6), (std::vector{0, 0, 3, 6, 8, 5}));
}

TEST(Preclip, CutsSegments) {
    const KT_Int_Rectangle box{0, 10, 0, 10};
    const KT_RGB32 colors[] = {argb(0xFF000000), argb(0xFF0000C8)};
    KT_DCI_Point cuts[2];
    KT_RGB32 cut_colors[2];

    // The segment enters at a quarter of its length, where x = 0, y = 2 and z = 100, and leaves at
    // half, where x = 10, y = 4 and z = 200. Blue runs from 0 to 200, hence 50 and 100 below.
    const KT_Point_D across[] = {{-10, 0, 0}, {30, 8, 400}};
    ASSERT_TRUE(KD_Preclip_Ends(nullptr, box, across, cuts, colors, cut_colors));
    EXPECT_EQ(coordinates(cuts), (std::vector{0, 2, 100, 10, 4, 200}));
    EXPECT_EQ(cut_colors[0].blue, 50);
    EXPECT_EQ(cut_colors[1].blue, 100);

    // The difference of the two x values, 3.4e308, is too large for a double, so the cut must not
    // depend on computing it directly.
    const KT_Point_D longest[] = {{-1.7e308, 5, 0}, {1.7e308, 5, 0}};
    ASSERT_TRUE(KD_Preclip_Ends(nullptr, box, longest, cuts, nullptr, nullptr));
    EXPECT_EQ(coordinates(cuts), (std::vector{0, 5, 0, 10, 5, 0}));

    // One end is only to the left and the other only above, so the outcodes cannot reject the
    // segment. It reaches x = 0 at y = 13 and misses the box.
    const KT_Point_D past_a_corner[] = {{-5, 8, 0}, {2, 15, 0}};
    EXPECT_FALSE(KD_Preclip_Ends(nullptr, box, past_a_corner, cuts, nullptr, nullptr));

    // The head is cut at y = 10, 14/20 of the way down, where z = 7. The tail runs towards NaN and
    // has no computable cut, so the result is the end that lies inside.
    const KT_Point_D in_and_lost[] = {{4, 24, 0}, {4, 4, 10}, {not_a_number, 0, 0}};
    KD_Preclip_Head(KT_ABOVE, box, in_and_lost, &cuts[0], nullptr, nullptr);
    KD_Preclip_Tail(KT_LEFT, box, in_and_lost + 1, &cuts[1], nullptr, nullptr);
    EXPECT_EQ(coordinates(cuts), (std::vector{4, 10, 7, 4, 4, 10}));
}

// Each output array has room for eight points, and the parameters for two per point. The call sets
// n, which the checks use to read no further than was written.
TEST(Preclip, CutsATriangleToAStripWithItsVertexData) {
    // Every value is a multiple of x or y, and must stay one.
    const KT_Point_D triangle[] = {{0, 0, 0}, {16, 0, 160}, {0, 16, 0}};
    const KT_RGB32 colors[] = {argb(0), argb(16), argb(0)};
    const KT_Parameter parameters[] = {{}, {}, {16, 0, 0}, {}, {}, {0, 0, 16}};
    const float w[] = {0, 0, 16};
    const KT_Vector normals[] = {{}, {0, 16, 0}, {}};
    KT_DCI_Point points[8];
    KT_RGB32 colors_out[8];
    KT_Parameter parameters_out[16];
    float w_out[8];
    KT_Vector normals_out[8];
    int n = 0;
    const auto cut = [&](const KT_Int_Rectangle& box) {
        return KD_Preclip_2D_Triangle(nullptr, nullptr, box, triangle, n, points, colors,
                                      colors_out, parameters, 2, parameters_out, w, w_out, normals,
                                      normals_out);
    };

    // The bounding boxes overlap, but the triangle has x + y <= 16 and the box needs at least 18,
    // so nothing is left.
    EXPECT_FALSE(cut({9, 20, 9, 20}));
    // Cutting at 12 takes off two corners and leaves five points. They come in strip order,
    // alternating between the two sides, and not in order around the outline.
    ASSERT_TRUE(cut({-5, 12, -5, 12}));
    ASSERT_EQ(coordinates(std::span(points, n)),
              (std::vector{0, 0, 0, 12, 0, 120, 0, 12, 0, 12, 4, 120, 4, 12, 40}));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(colors_out[i].blue, points[i].x);
        EXPECT_NEAR(parameters_out[2 * i].u, points[i].x, 1e-5);
        EXPECT_NEAR(parameters_out[2 * i + 1].w, points[i].y, 1e-5);
        EXPECT_NEAR(w_out[i], points[i].y, 1e-5);
        EXPECT_NEAR(normals_out[i].y, points[i].x, 1e-5);
    }
}

TEST(Matrix, TheAdjointUndoesAPerspective) {
    // Points multiply from the left, with the translation in the last four numbers. For (1, 2, 3),
    // x is 2 + 0 + 3 + 5 = 10 and w is 3 + 1 = 4, so x becomes 2.5 after the division.
    const KT_Matrix matrix =
        standin::make_matrix({2, 1, 0, 0, 0, 3, 1, 0, 1, 0, 4, 1, 5, 6, 7, 1}, KT_Precision::full);
    KT_Point_D p{1, 2, 3};
    float w = 0;
    matrix->transform(p, p, &w, 0);
    EXPECT_EQ(std::tuple(p.x, p.y, p.z, w), std::tuple(2.5, 3.25, 5.25, 4.0F));

    EXPECT_FALSE(matrix->adjoint());
    // The adjoint stays empty until it is asked for here. It differs from the inverse by a
    // constant factor, which the division by w cancels.
    matrix->validate_adjoint();
    matrix->adjoint()->transform(p, p, nullptr, 0);
    EXPECT_EQ(std::tuple(p.x, p.y, p.z), std::tuple(1.0, 2.0, 3.0));
}

} // namespace
