// Line requests outside the contract draw their part inside the buffer, or nothing.
#include "tests/lines/helpers.h"

#include <climits>
#include <limits>

namespace testing_support {
namespace {

// Draws each kind of line on the canvases of all_variants with requests that make no sense: too
// few points, null arrays, reversed clip rectangles, coordinates far outside, buffers that could
// not be made. The tests compare the picture or a snapshot with what may be there, or call
// expect_usable to show that a normal line still comes out. The variant must stay declared ahead
// of the canvas, since members are initialised in order of declaration and the canvas is built
// from it; the constructor body then turns tiling on.
class Bad_Line : public testing::TestWithParam<std::tuple<Variant, Kind>> {
protected:
    Bad_Line() { enable_tiling(canvas); }

    void expect_usable() {
        // A new rendition comes first because the test of wild coordinates ends with a random clip
        // rectangle and a mask open only at columns 1 and 2, and either could hide column 0 of the
        // expected row.
        canvas.state = canvas.rendition();
        canvas.fill(0);
        draw(canvas, clipped, kind, {{-1, 1, 0}, {2, 1, 0}});
        EXPECT_EQ(canvas.picture(), (Picture{"....", "###.", "...."}));
    }

    const Picture blank{"....", "....", "...."};
    const Variant variant = std::get<0>(GetParam());
    const Kind kind = std::get<1>(GetParam());
    Canvas canvas{variant, 4, 3};
};

INSTANTIATE_TEST_SUITE_P(, Bad_Line,
                         testing::Combine(testing::ValuesIn(all_variants),
                                          testing::ValuesIn(all_kinds)));

TEST_P(Bad_Line, Too_Few_Points_Or_A_Null_Array_Draw_Nothing) {
    canvas.colors().color_index = 1;
    const auto try_all = [&]<typename Point>(const Line_Slots<Point>& slots) {
        const Point points[] = {{0, 0, 0}, {3, 0, 0}};
        const KT_RGB32 colors[] = {argb(white), argb(white)};
        // These go through call, since draw takes the count from the list itself. INT_MIN is among
        // them because subtracting one from it, as for a number of segments, overflows.
        for (const int count : {1, 0, -1, INT_MIN})
            call(canvas, slots, kind, count, points, colors);
        call(canvas, slots, kind, 2, nullptr, colors);
        if (kind == plain) return;
        for (const bool single : {false, true})
            call(canvas, slots, kind, 2, points, nullptr, single);
    };
    Host_Spy spy;
    // A weight of 2 sends a line to the host, so a bad request that slips through on that route
    // shows up in spy.requests and not in the picture.
    for (const int weight : {1, 2}) {
        canvas.line().weight = weight;
        try_all(inside);
        try_all(clipped);
        try_all(preclipped);
    }
    EXPECT_EQ(spy.requests.size(), 0U);
    EXPECT_EQ(canvas.picture(), blank);
}

TEST_P(Bad_Line, An_Empty_Clip_Rectangle_Shows_Nothing) {
    // Each rectangle is reversed along one axis and spans the canvas along the other, so neither
    // axis can stand in for the other.
    for (const KT_Int_Rectangle& clip :
         {KT_Int_Rectangle{3, 0, 0, 2}, KT_Int_Rectangle{0, 3, 2, 0}}) {
        canvas.window().clip_rect = clip;
        draw(canvas, clipped, kind, {{-5, -4, 0}, {9, 7, 0}, {1, 1, 0}, {-9, 1, 0}, {9, 1, 0}});
    }
    EXPECT_EQ(canvas.picture(), blank);
}

TEST_P(Bad_Line, Points_And_Rectangles_Beyond_The_Buffer_Do_Not_Spill_Into_Other_Rows) {
    canvas.window().clip_rect = {INT_MIN, INT_MAX, INT_MIN, INT_MAX};
    for (const auto& slots : {inside, clipped}) {
        // Counted on through rows of four, x = 7 in row 1 would be cell 11, the end of row 2, and
        // x = -3 would be cell 1, in row 0. What row 1 itself shows is left open below.
        draw(canvas, slots, kind, {{-3, 1, 0}, {7, 1, 0}, {INT_MAX, 1, 0}, {INT_MIN, 1, 0}});
        draw(canvas, slots, kind, {{0, -1, 0}, {3, -1, 0}});
        draw(canvas, slots, kind, {{0, 3, 0}, {3, 3, 0}});
    }
    EXPECT_EQ(canvas.picture()[0], blank[0]);
    EXPECT_EQ(canvas.picture()[2], blank[2]);
}

// From so far away, single precision would not see that the end lies beyond the guard band.
TEST_P(Bad_Line, An_End_Just_Beyond_The_Guard_Band_Does_Not_Overflow_The_Slope) {
    // The segment is 2147512310 columns wide, more than an int holds, and ends 30 columns past x =
    // 28760. Floats of that size are 256 apart, so the distances to the band's end and to the
    // segment's end would round to the same number. Near x = 0 the line is at y = 3 - 28790 *
    // 131003 / 2147512310, about 1.24, hence row 1.
    draw(canvas, clipped, kind, {{INT_MIN + 128, -131000, 0}, {28790, 3, 0}});
    EXPECT_EQ(canvas.picture(), (Canvas::Picture{"....", "####", "...."}));
}

// A crash, a hang or a sanitizer's report is the failure that these look for.
TEST_P(Bad_Line, Wild_Coordinates_And_Depths_Leave_The_Renderer_Usable) {
    constexpr int ints[] = {INT_MIN, -70000, -4001, -1, 0, 2, 4, 28761, 65536, INT_MAX};
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double doubles[] = {std::numeric_limits<double>::quiet_NaN(),
                                  -infinity,
                                  -1e300,
                                  -3e9,
                                  -1,
                                  0,
                                  2,
                                  3e9,
                                  1e300,
                                  infinity};
    Random random(1);
    // The index stops at 9 because both arrays hold ten values; a change to the length of either
    // needs new bounds here.
    const auto any = [&](const auto& values) { return values[random.between(0, 9)]; };
    for (int i = 0; i < 200; ++i) {
        if (i == 100) canvas.mask_all_but({1, 2, 0, 1});
        canvas.window().clip_rect =
            i % 2 == 0 ? KT_Int_Rectangle{0, 3, 0, 2}
                       : KT_Int_Rectangle{any(ints), any(ints), any(ints), any(ints)};
        std::vector<KT_DCI_Point> points(3);
        std::vector<KT_Point_D> real_points(3);
        for (KT_DCI_Point& point : points) point = {any(ints), any(ints), any(ints)};
        for (KT_Point_D& point : real_points) point = {any(doubles), any(doubles), any(doubles)};
        draw(canvas, inside, kind, points, {white, black});
        draw(canvas, clipped, kind, points, {white, black});
        draw(canvas, preclipped, kind, real_points, {white, black});
    }
    expect_usable();
}

TEST_P(Bad_Line, A_Missing_Buffer_Draws_Nothing) {
    const auto create = canvas.create_image;
    // The first pass refuses the depth image alone and makes sense only for variants with depth;
    // the second refuses every image.
    for (const bool depth_only : {true, false}) {
        if (depth_only && !variant.depth) continue;
        canvas.create_image = [&](int width, int height, KT_Image_Format format) {
            const bool fails = !depth_only || format == KT_Image_Format::depth16;
            return fails ? KT_Shared_Image() : create(width, height, format);
        };
        // Widths 5 and 6 differ from the 4 of the fixture and from each other, so images of an
        // earlier size do not fit.
        canvas.establish({depth_only ? 5 : 6, 3, variant.depth, variant.mapped, variant.blending});
        const Snapshot before = canvas.snapshot();
        draw(canvas, inside, kind, {{0, 0, 0}, {3, 2, 0}});
        draw(canvas, clipped, kind, {{-1, 0, 0}, {3, 2, 0}});
        draw(canvas, preclipped, kind, {{-1, 0, 0}, {3, 2, 0}});
        EXPECT_EQ(canvas.snapshot(), before);
    }
    canvas.create_image = create;
    canvas.establish({4, 3, variant.depth, variant.mapped, variant.blending});
    expect_usable();
}

} // namespace
} // namespace testing_support
