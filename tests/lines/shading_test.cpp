// The colours of Gouraud lines, and the dither of every line in a palette.
#include "tests/lines/helpers.h"

namespace testing_support {
namespace {

// Draws short lines whose pixels can be worked out by hand, and compares the stored colours or
// palette indices. The tables pair the conditions that change how a line is coloured: inside or
// crossing the window, masked or not, with or without depth, close or distant vertex colours. The
// rectangle below covers every canvas used here, so masking with it hides no pixel and only
// changes the path that the drawing takes.
constexpr KT_Int_Rectangle everything{-1, 99, -1, 99};

TEST(Line_Shading, Channels_Run_From_Vertex_To_Vertex) {
    for (const Variant& variant : {rgb, rgb_z}) {
        Canvas canvas(variant, 4, 1);
        // Three steps lead from x = 0 to 3. Green falls from 200 by 63.33 a step, to 136.67 and
        // 73.33, which are stored as 137 (0x89) and 73 (0x49). The alphas of the vertices, 0x10
        // and 0x20, do not reach the pixels.
        draw(canvas, inside, gouraud, {{0, 0, 0}, {3, 0, 0}}, {0x1000C800, 0x20FF0A03});
        EXPECT_EQ(canvas.snapshot().colors,
                  (Values{0xFF00C800, 0xFF558901, 0xFFAA4902, 0xFFFF0A03}));
    }
    for (const Variant& variant : {rgb_blend, rgb_blend_z}) {
        Canvas canvas(variant, 4, 1);
        // Alpha is stepped like the other channels and applied afterwards: at x = 1 alpha and blue
        // are both 85, and 85 * 85 / 255 leaves 28 (0x1C) over black.
        draw(canvas, inside, gouraud, {{0, 0, 0}, {3, 0, 0}}, {0x00FF0000, 0xFFFF00FF});
        EXPECT_EQ(canvas.snapshot().colors, (Values{black, 0xFF55001C, 0xFFAA0071, 0xFFFF00FF}));
    }
}

TEST(Line_Shading, Close_Rgb_Colours_Are_Drawn_Flat_Only_Inside_Without_Mask_Or_Depth) {
    // Rows of four pixels, from the colour `start` over a stored 0xFF0F0000.
    constexpr std::uint32_t start = 0x80640000, end = 0xFF670000;
    // The final point is drawn by itself, so it has the end colour even after a flat run.
    const auto flat = [](std::uint32_t color) { return Values{color, color, color, end}; };
    // Shaded pixels are stored with alpha 0xFF, whereas a flat run that is neither blended nor
    // merged keeps the 0x80 of `start`.
    const Values shaded{0xFF640000, 0xFF650000, 0xFF660000, end};
    // A start at x = -1 makes four steps of 0.75 instead of three of 1: the visible pixels get
    // 100.75, 101.5 and 102.25, rounded to 0x65, 0x66 and 0x66.
    const Values shaded_late{0xFF650000, 0xFF660000, 0xFF660000, end};
    const Values shaded_to_blue{0xFF640000, 0xFF640001, 0xFF640003, 0xFF640004};
    const struct {
        const char* name;
        Variant variant;
        bool masked, merged;
        int start_x;
        std::uint32_t end_color;
        // For the flat runs over the stored red 0x0F: at alpha 0x80, half of 0x64 and half of 0x0F
        // make 57 (0x39); merging keeps the bits that both have, 0x04.
        Values expected;
    } cases[] = {
        {"3 apart, whatever the alpha", rgb, false, false, 0, 0x00670000, flat(start)},
        {"4 apart", rgb, false, false, 0, 0x80640004, shaded_to_blue},
        {"blended", rgb_blend, false, false, 0, end, flat(0xFF390000)},
        {"merged, but for the final point", rgb, false, true, 0, end, flat(0xFF040000)},
        {"with depth", rgb_z, false, true, 0, end, shaded},
        {"masked", rgb, true, true, 0, end, shaded},
        {"crossing", rgb, false, false, -1, end, shaded_late},
    };
    for (const auto& [name, variant, masked, merged, start_x, end_color, expected] : cases) {
        Canvas canvas(variant, 4, 1);
        if (masked) canvas.mask_all_but(everything);
        if (merged) canvas.misc().merge_mode = Misc_Record::merge_control;
        canvas.fill(0xFF0F0000);
        draw(canvas, clipped, gouraud, {{start_x, 0, 0}, {3, 0, 0}}, {start, end_color});
        EXPECT_EQ(canvas.snapshot().colors, expected) << name;
    }
}

// The last segment runs from (7, 0) to itself, so only the final point can bring its end colour to
// the pixel. The depth, 20 or 10, tells which vertex wrote the pixel even where the colour cannot,
// as when both give the index of red.
TEST(Line_Shading, The_Final_Point_After_A_Segment_Of_No_Length) {
    constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, red_index = 196, green_index = 46;
    const struct {
        Variant variant;
        bool masked;
        std::uint32_t last_color, expected_color, expected_depth;
    } cases[] = {
        {rgb_z, false, green, green, 10},
        {mapped_z, false, green, green_index, 10},
        {mapped_z, false, 0xFFFC0303, red_index, 10}, // close colours: the first serves for both
        {rgb_z, true, green, red, 20},                // masked lines keep the vertex before
        {mapped_z, true, green, red_index, 20},
    };
    for (const auto& [variant, masked, last_color, expected_color, expected_depth] : cases) {
        Canvas canvas(variant, 8, 1);
        if (masked) canvas.mask_all_but(everything);
        draw(canvas, inside, gouraud, {{0, 0, 30}, {7, 0, 20}, {7, 0, 10}},
             {black, red, last_color});
        EXPECT_EQ(canvas.pixel(7, 0), expected_color) << variant << ' ' << masked;
        EXPECT_EQ(canvas.depth(7, 0), expected_depth) << variant << ' ' << masked;
    }
}

// 0xC8 is 200 * 5 / 255 = 3.92 levels. Levels 3, 1 and 0 make 16 + 3 * 36 + 1 * 6 + 0 = 130, and
// the raised 4, 2 and 1 make 173. With the cube's base at 116 the same levels make 230 and 273,
// which wraps to 17 in a byte.
TEST(Line_Dither, Levels_Make_An_Index_That_Wraps) {
    for (const Kind kind : {colorized, gouraud}) {
        for (const int start_x : {0, -1}) {
            Canvas canvas(mapped, 2, 1);
            // 3.9, 1.96 and 0.98 levels: the lowest threshold raises none, the middle one all.
            draw(canvas, clipped, kind, {{start_x, 0, 0}, {1, 0, 0}}, {0x00C86432});
            EXPECT_EQ(canvas.snapshot().colors, (Values{130, 173})) << kind << start_x;
            use_cube(canvas, KT_Color_Cube({6, 6, 6}, 1, 116));
            draw(canvas, clipped, kind, {{start_x, 0, 0}, {1, 0, 0}}, {0x00C86432});
            EXPECT_EQ(canvas.snapshot().colors, (Values{230, 17})) << kind << start_x;
        }
    }
}

// Blue lies half-way between levels 2 and 3, so the matrix raises it like a chessboard. The dither
// with four candidates raises the index by the cube's blue step (to 4), the other by one (to 3).
// The bottom row starts at an odd address, which tells a byte's address from a pixel's column.
TEST(Line_Dither, Each_Path_Has_Its_Scheme_And_Its_Matrix_Column) {
    // The last two differ from `blue` by 3 and by 4 in red, on either side of the limit for close
    // colours.
    constexpr std::uint32_t blue = 0xFF000080, close = 0xFF030080, distant = 0xFF040080;
    const struct {
        Variant variant;
        Kind kind;
        bool masked, crossing;
        std::uint32_t end_color;
        const char* expected;
    } cases[] = {
        {mapped, colorized, false, false, blue, "42424"},
        {mapped, colorized, true, false, blue, "42424"},
        {mapped_z, colorized, false, false, blue, "42424"},
        {mapped_z, colorized, true, false, blue, "24242"},
        {mapped, colorized, false, true, blue, "32324"}, // its last point is a pixel of its own
        {mapped_z, colorized, true, true, blue, "32324"},
        {mapped, gouraud, false, false, distant, "32323"},
        {mapped_z, gouraud, false, false, distant, "32323"},
        {mapped, gouraud, false, false, close, "42424"},
        {mapped_z, gouraud, false, false, close, "42424"},
        {mapped, gouraud, true, false, close, "23232"},
        {mapped_z, gouraud, true, false, close, "23232"},
        {mapped, gouraud, true, true, close, "32324"},
    };
    KT_Color_Cube cube({6, 6, 6}, 1, 0);
    // With a step of 1 both dithers would raise index 2 to 3, and the pictures could not tell them
    // apart.
    cube.step_b = 2;
    for (const auto& [variant, kind, masked, crossing, end_color, expected] : cases) {
        Canvas canvas(variant, 5, 2, {3, 2});
        use_cube(canvas, cube);
        if (masked) canvas.mask_all_but(everything);
        // The window starts at x = 3, so a start at 2 lies one pixel outside and makes the segment
        // cross.
        draw(canvas, clipped, kind, {{crossing ? 2 : 3, 2, 0}, {7, 2, 0}}, {blue, end_color});
        // The top row comes first in a picture, so [1] is the row at y = 2, where the line lies.
        EXPECT_EQ(canvas.picture({{2, '2'}, {3, '3'}, {4, '4'}})[1], expected)
            << variant << ' ' << kind << " masked " << masked << " crossing " << crossing;
    }
}

// The matrix row is counted from the start point, even if that lies outside. From (0, 1), the
// pixel at y = 1 gets row 1 and a '+'. From (0, 2), that pixel is the first to be visible but
// still gets the row of y = 2 and a '-', so the whole pattern is one row late.
TEST(Line_Dither, A_Crossing_Segment_Starts_At_The_Matrix_Row_Of_Its_Start_Point) {
    const struct {
        const char* name;
        int origin_y;
        std::vector<KT_DCI_Point> points;
        Picture expected;
    } cases[] = {
        {"leaving", 0, {{0, 1, 0}, {0, -5, 0}}, {"+.......", "-......."}},
        {"entering one row late", 0, {{0, 2, 0}, {0, -5, 0}}, {"-.......", "+......."}},
        {"the origin is not subtracted", 1, {{0, 2, 0}, {0, -5, 0}}, {"-.......", "+......."}},
        {"shallow, one row late", 0, {{-4, -1, 0}, {12, 3, 0}}, {"..-+-+..", "+-......"}},
    };
    for (const auto& [name, origin_y, points, expected] : cases) {
        for (const Kind kind : {colorized, gouraud}) {
            Canvas canvas(mapped, 8, 2, {0, origin_y});
            draw(canvas, clipped, kind, points, {0xFF800000});
            // Red 0x80 is 2.51 levels: a pixel gets level 2, which is 16 + 2 * 36 = 88, or level
            // 3, which is 124, where the matrix raises it.
            EXPECT_EQ(canvas.picture({{88, '-'}, {124, '+'}}), expected) << name << ' ' << kind;
        }
    }
}

} // namespace
} // namespace testing_support
