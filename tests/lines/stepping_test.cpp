// Which pixels a line inside the clip rectangle visits, and the values that it carries to them.
#include "tests/lines/helpers.h"

namespace testing_support {
namespace {

// Draws lines a few pixels long on canvases just large enough for them, and compares the whole
// picture, so that a stray pixel fails a test as surely as a missing one. The first test fixes the
// visited pixels for each combination of variant, kind and slot group. The others build on that
// path and check what is carried along it: the colour at shared and final vertices, the number of
// times a pixel is blended, and the depth that is stored or compared.
TEST(Line_Stepping, Every_Slot_Visits_The_Same_Pixels) {
    const struct {
        const char* name;
        std::vector<KT_DCI_Point> points;
        Picture expected;
    } cases[] = {
        {"horizontal", {{5, 0, 0}, {1, 0, 0}}, {".#####."}},
        {"vertical", {{0, 2, 0}, {0, 1, 0}}, {"#", "#", "."}},
        {"diagonal", {{2, 0, 0}, {0, 2, 0}}, {"#..", ".#.", "..#"}},
        {"one point twice", {{1, 0, 0}, {1, 0, 0}}, {".#."}},
        {"long runs", {{0, 2, 0}, {10, 0, 0}}, {"###........", "...#####...", "........###"}},
        // A column half-way between two rows goes to the upper one, in all four directions.
        {"tie, up and right", {{0, 0, 0}, {4, 2, 0}}, {"...##", ".##..", "#...."}},
        {"tie, down and left", {{4, 2, 0}, {0, 0, 0}}, {"...##", ".##..", "#...."}},
        {"tie, down and right", {{0, 2, 0}, {4, 0, 0}}, {"##...", "..##.", "....#"}},
        {"tie, up and left", {{4, 0, 0}, {0, 2, 0}}, {"##...", "..##.", "....#"}},
        // Without its corrected start, the second would have row 3 in the right-hand column.
        {"steep, up", {{0, 0, 0}, {1, 6, 0}}, {".#", ".#", ".#", "#.", "#.", "#.", "#."}},
        {"steep, down", {{1, 6, 0}, {0, 0, 0}}, {".#", ".#", ".#", "#.", "#.", "#.", "#."}},
    };
    for (const auto& [name, points, expected] : cases) {
        const int width = static_cast<int>(expected[0].size());
        const int height = static_cast<int>(expected.size());
        for (const Variant& variant : all_variants) {
            Canvas canvas(variant, width, height);
            for (const Kind kind : all_kinds) {
                for (const auto& slots : {inside, clipped}) {
                    // The kinds and slots share one canvas; without this, the pixels of the
                    // previous line would hide any that the next one misses.
                    canvas.fill(0);
                    draw(canvas, slots, kind, points, {white, 0xFF808080});
                    EXPECT_EQ(canvas.picture(), expected) << name << ' ' << variant << ' ' << kind;
                }
            }
        }
    }
}

// A segment leaves out its own last pixel, so the shared vertex at x = 2 gets b from the second
// segment. Only the final point at x = 4 is added at the end, in the colour of the segment before
// it.
TEST(Line_Stepping, The_Final_Point_Takes_The_Colour_Of_The_Last_Segment) {
    const std::uint32_t a = 0x80112233, b = 0x00445566; // stored whole, whatever their alpha
    for (const Variant& variant : {rgb, rgb_z}) {
        Canvas canvas(variant, 5, 1);
        draw(canvas, inside, colorized, {{0, 0, 9}, {2, 0, 9}, {4, 0, 9}}, {a, b});
        EXPECT_EQ(canvas.snapshot().colors, (Values{a, a, b, b, b})) << variant;
        // The canvas is not cleared in between, so with rgb_z these pixels must also pass the
        // depth test against an equal depth of 9.
        draw(canvas, inside, colorized, {{0, 0, 9}, {2, 0, 9}, {4, 0, 9}}, {a}, true);
        EXPECT_EQ(canvas.snapshot().colors, (Values{a, a, a, a, a})) << variant;
    }
}

// The first point is drawn by the first segment and again as the final point. Over black, red at
// alpha 0x80 gives 0x80, and a second pass adds about half of what remains, giving 0xBF. The
// segment of no length must draw nothing, or the corner at (2, 0) would show a '2' as well.
TEST(Line_Stepping, A_Closed_Line_Blends_Only_Its_First_Point_Twice) {
    for (const Kind kind : all_kinds) {
        Canvas canvas(rgb_blend, 3, 3);
        draw(canvas, inside, kind, {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}},
             {0x80FF0000});
        EXPECT_EQ(canvas.picture({{0xFF800000, '1'}, {0xFFBF0000, '2'}}),
                  (Picture{"..1", ".11", "211"}))
            << kind;
    }
}

// The step is the whole difference divided by the pixels along the longer axis, and a change of
// row adds nothing. From 100 to 200 over 7 pixels it is 14.29, so the third pixel gets 128.57,
// stored as 129.
TEST(Line_Stepping, Depth_Steps_Once_For_Each_Pixel) {
    // The depth that remains where the line does not pass.
    constexpr std::uint32_t _ = 0xFFFF;
    const struct {
        int width, height;
        std::vector<KT_DCI_Point> points;
        Values expected; // bottom row first
    } cases[] = {
        {8, 1, {{0, 0, 100}, {7, 0, 200}}, {100, 114, 129, 143, 157, 171, 186, 200}},
        {5, 2, {{0, 0, 1000}, {4, 1, 0}}, {1000, 750, _, _, _, _, _, 500, 250, 0}},
        {2, 5, {{0, 0, 100}, {1, 4, 200}}, {100, _, 125, _, _, 150, _, 175, _, 200}},
        {3, 1, {{2, 0, 0}, {0, 0, 65534}}, {65534, 32767, 0}},
    };
    for (const auto& [width, height, points, expected] : cases) {
        for (const Variant& variant : {rgb_z, rgb_blend_z, mapped_z}) {
            for (const Kind kind : all_kinds) {
                Canvas canvas(variant, width, height);
                draw(canvas, inside, kind, points, {white, black});
                EXPECT_EQ(canvas.snapshot().depths, expected) << variant << ' ' << kind;
            }
        }
    }
}

TEST(Line_Stepping, Depth_Modes_Compare_Less_Greater_Or_Not_Greater) {
    for (const auto& [mode, expected] :
         {std::pair{1, "#.."}, std::pair{5, "..#"}, std::pair{2, "##."}, std::pair{7, "##."}}) {
        Canvas canvas(rgb_z, 3, 1);
        canvas.fill(0, 0x8000);
        canvas.set_depth_test(mode);
        // The three pixels have depths just below, at and just above the stored 0x8000, so each
        // mode shows its answer to less, equal and greater in one picture.
        draw(canvas, inside, plain, {{0, 0, 0x7FFF}, {2, 0, 0x8001}});
        EXPECT_EQ(canvas.picture(), Picture{expected}) << mode;
    }
}

} // namespace
} // namespace testing_support
