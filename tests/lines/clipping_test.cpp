// Polylines that cross the clip rectangle or the guard band.
#include "tests/lines/helpers.h"

#include <climits>
#include <set>

namespace testing_support {
namespace {

// Compares lines that cross the clip rectangle or the guard band with a slow model and with
// pictures worked out by hand. In the seeded test unclipped_line lists a segment's pixels without
// its last point, interpolated gives them red and depth, and contains drops those outside; the
// last point is added apart, and the canvas must equal the whole snapshot. Rectangles include
// their four bounds, so a reversed one contains nothing. Pictures start with the top row,
// snapshots with the bottom one.
bool contains(const KT_Int_Rectangle& in, int x, int y) {
    return in.xmin <= x && x <= in.xmax && in.ymin <= y && y <= in.ymax;
}

// The pixels from `a` up to but not including `b`, stepped one by one with no rectangle in sight.
std::vector<KT_Int_XY> unclipped_line(const KT_DCI_Point& a, const KT_DCI_Point& b) {
    const int dx = b.x - a.x, dy = b.y - a.y, right = dx < 0 ? -1 : 1, up = dy < 0 ? -1 : 1;
    // The product is an int, so dx must stay below 32768 in size; the seeded test reaches 6009 at
    // most. A level line takes slope 0 to avoid dividing by zero rows.
    const int rows = std::abs(dy), slope = rows == 0 ? 0 : dx * 0x10000 / rows;
    std::vector<KT_Int_XY> pixels;
    if (std::abs(dx) <= rows) {
        for (int k = 0; k < rows; ++k)
            pixels.push_back({a.x + ((0x8000 + k * slope) >> 16), a.y + k * up});
        return pixels;
    }
    // Half a slope puts the end of a run where the line is midway between two rows. The four
    // roundings settle exact ties, which go to the upper row whichever way the line runs: (0, 0)
    // to (2, 1) and (0, 1) to (2, 0) both have their pixel at x = 1 in row 1.
    const int bias = slope / 2 + (dx > 0 ? (dy > 0 ? 0xFFFF : 0x10000) : (dy > 0 ? 0 : -1));
    // From (0, 0) to (10, 3) the slope is 218453 and the bias 174761, so the runs stop before x =
    // 2, 5, 9 and 10, as in the first worked example.
    for (int k = 0, x = a.x; k <= rows; ++k) {
        const int run_end = k == rows ? b.x : a.x + ((bias + k * slope) >> 16);
        for (; x != run_end; x += right) pixels.push_back({x, a.y + k * up});
    }
    return pixels;
}

// Fixed point, rounded by the added half: 0 to 100 in 10 steps gives 30 at step 3. Depths take 15
// fraction bits, since 65535 shifted by 16 would not fit an int. steps must not be 0.
std::uint32_t interpolated(int from, int to, int fraction_bits, int step, int steps) {
    const int one = 1 << fraction_bits;
    return (from * one + one / 2 + step * ((to - from) * one / steps)) >> fraction_bits;
}

TEST(Line_Clipping, A_Crossing_Segment_Is_The_Unclipped_Line_Inside_The_Rectangle) {
    constexpr int size = 12;
    constexpr KT_Int_XY origin{37, 21};
    Canvas canvas(rgb_z, size, size, origin);
    const Snapshot blank = canvas.snapshot();
    std::set<std::array<int, 3>> directions;
    for (unsigned seed = 0; seed < 6000; ++seed) {
        Random random(seed);
        const KT_DCI_Point corner = random.point({origin.x, origin.x + 5, origin.y, origin.y + 5});
        // The corner is at most 5 from the origin and the sides add at most 6, so the rectangle
        // stays within the 12 rows and columns, and the cells computed in expect stay within the
        // snapshot.
        const KT_Int_Rectangle clip{corner.x, corner.x + random.between(0, 6), corner.y,
                                    corner.y + random.between(0, 6)};
        // The ends lie roughly opposite each other, so that even a long segment tends to hit.
        const int reach = random.one_in(8) ? 3000 : 8;
        const KT_DCI_Point a =
            random.point({corner.x - reach, corner.x + reach, corner.y - reach, corner.y + reach});
        const int x = 2 * corner.x - a.x, y = 2 * corner.y - a.y;
        const KT_DCI_Point b = random.point({x - 3, x + 9, y - 3, y + 9});
        if (contains(clip, a.x, a.y) && contains(clip, b.x, b.y)) continue;
        const Kind kind = all_kinds[seed % 3];
        const int red_a = random.between(0, 255);
        const int red_b = kind == gouraud ? random.between(0, 255) : red_a;

        Snapshot expected = blank;
        const auto expect = [&](KT_Int_XY at, std::uint32_t red, std::uint32_t depth) {
            if (!contains(clip, at.x, at.y)) return;
            const int cell = (at.y - origin.y) * size + at.x - origin.x;
            expected.colors[cell] = black | red << 16;
            expected.depths[cell] = depth;
        };
        const std::vector<KT_Int_XY> line = unclipped_line(a, b);
        const int steps = static_cast<int>(line.size());
        for (int i = 0; i < steps; ++i)
            expect(line[i], interpolated(red_a, red_b, 16, i, steps),
                   interpolated(a.z, b.z, 15, i, steps));
        const int dx = b.x - a.x, dy = b.y - a.y;
        if (expected != blank)
            directions.insert({std::clamp(dx, -1, 1), std::clamp(dy, -1, 1),
                               std::clamp(std::abs(dx) - std::abs(dy), -1, 1)});
        expect({b.x, b.y}, red_b, b.z);

        canvas.fill(0);
        canvas.window().clip_rect = clip;
        draw(canvas, clipped, kind, {a, b}, {black | red_a << 16, black | red_b << 16});
        ASSERT_EQ(canvas.snapshot(), expected) << "seed " << seed;
    }
    // Two horizontal and two vertical directions, plus flat, steep and exactly diagonal ones in
    // each of four quadrants, make 16.
    EXPECT_EQ(directions.size(), 16U);
}

// Red runs from 0 to 100 in ten steps, and the pictures show its tens.
TEST(Line_Clipping, Worked_Examples) {
    const struct {
        KT_DCI_Point end;
        KT_Int_Rectangle clip;
        Picture expected;
    } cases[] = {
        {{10, 3, 0}, {3, 10, 0, 3}, {".........9#", ".....5678..", "...34......", "..........."}},
        {{10, 3, 0}, {0, 6, 0, 3}, {".......", ".....56", "..234..", "01....."}},
        {{3, 10, 0},
         {2, 3, 0, 9},
         {"...9", "..8.", "..7.", "..6.", "....", "....", "....", "....", "....", "...."}},
        {{3, 10, 0}, {0, 1, 0, 6}, {"..", ".5", ".4", ".3", ".2", "1.", "0."}},
        {{10, 10, 0}, {2, 3, 0, 2}, {"..2.", "....", "...."}}, // touches a corner
        {{10, 10, 0}, {3, 3, 0, 2}, {"....", "....", "...."}}, // passes beside it
    };
    std::map<std::uint32_t, char> tens;
    for (char digit = '0'; digit <= '9'; ++digit) tens[black | (digit - '0') * 10 << 16] = digit;
    for (const auto& [end, clip, expected] : cases) {
        Canvas canvas(rgb, clip.xmax + 1, clip.ymax + 1);
        canvas.window().clip_rect = clip;
        draw(canvas, clipped, gouraud, {{0, 0, 0}, end}, {black, 0xFF640000});
        EXPECT_EQ(canvas.picture(tens), expected);
    }
}

TEST(Line_Clipping, A_Steep_Crossing_Segment_Has_No_Corrected_Start) {
    Canvas canvas(rgb, 2, 6, {0, 1});
    // The slope is -10922, so row 3 gets 0x8000 - 3 * 10922 = 2, which is still column 1, and row
    // 2 gets -10920, which is column 0.
    draw(canvas, clipped, plain, {{1, 6, 0}, {0, 0, 0}});
    EXPECT_EQ(canvas.picture(), (Picture{".#", ".#", ".#", ".#", "#.", "#."}));
}

TEST(Line_Clipping, Only_The_Vertex_Between_A_Run_And_A_Leaving_Segment_Is_Drawn_Twice) {
    for (const Kind kind : all_kinds) {
        // One coat of the half-transparent red leaves 0x80, a second 0xBF. The vertex (4, 0) gets
        // two, from the run that ends there and from the segment that leaves; (3, 2), between two
        // crossing segments, gets one.
        Canvas canvas(rgb_blend, 6, 5);
        draw(canvas, clipped, kind,
             {{-3, 0, 0},
              {1, 0, 0},
              {4, 0, 0},
              {9, 0, 0},
              {9, 2, 0},
              {3, 2, 0},
              {-2, 2, 0},
              {-2, 4, 0},
              {2, 4, 0}},
             {0x80FF0000});
        EXPECT_EQ(canvas.picture({{0xFF800000, '1'}, {0xFFBF0000, '2'}}),
                  (Picture{"111...", "......", "111111", "......", "111121"}))
            << kind;
    }
}

TEST(Line_Clipping, Pieces_Keep_Their_Colours_And_The_Last_Point_Is_Drawn_First) {
    const std::map<std::uint32_t, char> legend{{1, 'a'}, {2, 'b'}, {3, 'c'}, {5, 'e'}};
    Canvas canvas(rgb, 6, 3);
    // A vertex takes the colour of the segment that starts there. Colour 4 has no letter, as its
    // segment from (9, 0) to (2, 9) passes above the window.
    std::vector<KT_DCI_Point> points{{-2, 0, 0}, {1, 0, 0}, {4, 0, 0},
                                     {9, 0, 0},  {2, 9, 0}, {2, 1, 0}};
    draw(canvas, clipped, colorized, points, {1, 2, 3, 4, 5});
    EXPECT_EQ(canvas.picture(legend), (Picture{"..e...", "..e...", "abbbcc"}));

    points.back().y = 0; // onto the run, which then covers it
    draw(canvas, clipped, colorized, points, {1, 2, 3, 4, 5});
    EXPECT_EQ(canvas.picture(legend), (Picture{"..e...", "..e...", "abbbcc"}));
}

// The band ends at x = 28760, which is column 4 of these windows.
constexpr KT_Int_XY near_the_edge{28756, 0};

TEST(Guard_Band, A_Cut_Rounds_Halves_Upwards_And_Carries_Depth_And_Colour) {
    for (const auto& [end_y, cut_y] : {std::pair{8, 6}, std::pair{-2, 1}}) {
        Canvas canvas(rgb_z, 8, 8, near_the_edge);
        // The band ends halfway along this segment, so y is 5.5 or 0.5, depth 150.5 and red 127.5,
        // each rounded up; green comes to 5.
        draw(canvas, clipped, gouraud, {{28756, 3, 100}, {28764, end_y, 201}}, {black, 0xFFFF0A00});
        EXPECT_EQ(canvas.pixel(4, cut_y), 0xFF800500);
        EXPECT_EQ(canvas.depth(4, cut_y), 151U);
    }
}

TEST(Guard_Band, A_Cut_End_Is_Drawn_Unless_The_Line_Is_Plain_And_Masked_Without_Depth) {
    for (const Variant& variant : all_variants) {
        for (const Kind kind : all_kinds) {
            for (const bool masked : {false, true}) {
                Canvas canvas(variant, 8, 1, near_the_edge);
                if (masked) canvas.mask_all_but({28000, 29000, 0, 0});
                draw(canvas, clipped, kind, {{28757, 0, 0}, {40000, 0, 0}});
                const bool open = masked && kind == plain && !variant.depth;
                EXPECT_EQ(canvas.picture(), Picture{open ? ".###...." : ".####..."})
                    << variant << ' ' << kind << " masked " << masked;
            }
        }
    }
}

TEST(Guard_Band, Ends_May_Lie_Further_Apart_Than_An_Int_Can_Tell) {
    for (const int reach : {1 << 30, INT_MAX}) {
        Canvas canvas(rgb_z, 3, 1);
        // Even 1 << 30 gives a width of 2^31, one more than INT_MAX. Column 0 is halfway, with red
        // 100 and depth 1000, and its neighbours are too close to differ.
        draw(canvas, clipped, gouraud, {{-reach, 0, 0}, {reach, 0, 2000}}, {black, 0xFFC80000});
        EXPECT_EQ(reds(canvas), (Values{100, 100, 100}));
        EXPECT_EQ(canvas.snapshot().depths, (Values{1000, 1000, 1000}));
    }
}

TEST(Guard_Band, A_Run_That_Would_End_Beyond_16_Bits_Still_Reaches_The_Clip_Edge) {
    for (const Kind kind : all_kinds) {
        Canvas canvas(rgb, 4, 2, near_the_edge);
        // The line rises one row in 32760 columns, so its right half is in row 1. By the steps of
        // unclipped_line that run would go on to -4000 + 1.5 * 32760 = 45140, past the 32767 of a
        // signed 16-bit number.
        draw(canvas, clipped, kind, {{-4000, 0, 0}, {28760, 1, 0}});
        EXPECT_EQ(canvas.picture(), (Picture{"####", "...."})) << kind;
    }
}

} // namespace
} // namespace testing_support
