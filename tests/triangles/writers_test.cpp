// What a covered pixel becomes, and the deliberate differences between the paths.
#include "tests/triangles/strips.h"

namespace testing_support {
namespace {

// All of its bottom row has this colour, even when it is shaded.
Strip triangle(Shading shading, std::uint32_t color) {
    // The first two corners, both on row 0, share the colour. The third has bit 0x80 of its blue
    // flipped, 0x64 to 0xE4, so a gouraud triangle made here is far from flat. A plain or
    // colorized triangle needs only the first entry.
    return {shading, corners, {color, color, color ^ 0x80}};
}

// For each of `all_paths`: 'x' where the answer is yes, '-' where it is no.
template <typename Question>
std::string ask_each_path(const Variant& variant, Question question) {
    std::string answers;
    for (const Path& path : all_paths) {
        // A fresh canvas for each path, because Path::draw leaves its mask and its lowered clip
        // rectangle in the window, and a question may change more state. On a shared canvas all
        // that would carry over to the next path. The answers keep the order of `all_paths`, so
        // "x-x-" names the two paths that do not cross.
        Canvas canvas(variant, 8, 8);
        answers += question(canvas, path) ? 'x' : '-';
    }
    return answers;
}

// Black stays black under merge control, whatever is drawn over it.
std::string merging_paths(const Variant& variant, const Strip& strip, unsigned states) {
    return ask_each_path(variant, [&](Canvas& canvas, const Path& path) {
        const std::uint32_t black = variant.mapped ? 0 : 0xFF000000;
        canvas.fill(black);
        enter(canvas, states);
        // For a contrasting pattern on a mapped canvas. Black is index 0 there, so a contrast
        // index of 0 would make an overwritten pixel look like a merged one.
        canvas.colors().contrast_index = 100;
        path.draw(canvas, strip);
        // This pixel lies inside the triangle and below the default `last_row` of 3, so the
        // crossing paths reach it too.
        return canvas.pixel(1, 0) == black;
    });
}

TEST(Writers, WhichPathsMerge) {
    struct Row {
        Variant variant;
        Shading shading;
        const char *solid, *with_pattern;
    };
    const Row rows[] = {
        {rgb, plain, "xxxx", "xxxx"},         {rgb, colorized, "x-x-", "x-x-"},
        {rgb_blend, plain, "xxxx", "xxxx"},   {rgb_blend, colorized, "xxxx", "xxxx"},
        {mapped, plain, "xxxx", "-xxx"},      {mapped, colorized, "-x-x", "-x-x"},
        {rgb_z, plain, "----", "----"},       {rgb_z, colorized, "----", "----"},
        {rgb_blend_z, plain, "----", "----"}, {rgb_blend_z, colorized, "----", "----"},
        {mapped_z, plain, "----", "----"},    {mapped_z, colorized, "----", "----"},
    };
    for (const auto& [variant, shading, solid, with_pattern] : rows) {
        SCOPED_TRACE(testing::Message() << variant << " shading " << shading);
        const Strip strip = triangle(shading, 0xFF646464);
        EXPECT_EQ(merging_paths(variant, strip, merging), solid);
        EXPECT_EQ(merging_paths(variant, strip, merging | patterned), with_pattern);
        EXPECT_EQ(merging_paths(variant, strip, merging | contrasting), with_pattern);
        // Each variant has exactly one colorized row, so the gouraud checks below run once per
        // variant and can borrow that row's `solid`.
        if (shading != colorized) continue;
        // A shaded triangle merges only by being nearly flat.
        EXPECT_EQ(merging_paths(variant, triangle(gouraud, 0xFF646464), merging), "----");
        // Three equal colours are as flat as a shaded triangle can be, so it has to merge on the
        // same paths as a colorized one. The triangle before it, with 0x64 against 0xE4 in blue,
        // must not merge on any path.
        EXPECT_EQ(merging_paths(variant, {gouraud, strip.points, Words(3, 0xFF646464)}, merging),
                  solid);
    }
}

// Combining keeps the bits that both colours have: 0xFF0F33 and 0x0FFF55 give 0x0F0F11. The greys
// 12 and 6 of the palette are 0xCC and 0x66, which give 0x44, and that is grey 4.
TEST(Writers, MergeReplacesTheBackgroundAndCombinesWithAnythingElse) {
    struct Row {
        Variant variant;
        Path path;
        std::uint32_t stored, color, expected;
    };
    const Row rows[] = {
        {rgb_blend, inside, 0xFFFFFFFF, 0x00123456, 0xFF123456}, // alpha plays no part
        {rgb_blend, inside, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE}, // never the background itself
        {rgb_blend, inside, 0x00FFFFFF, 0x80FFFFFF, 0xFFFFFFFE},
        {rgb_blend, crossing, 0x40FF0F33, 0x800FFF55, 0xFF0F0F11},
        // An equal word is left alone, but this one path makes the colour opaque first.
        {rgb_blend, inside, 0x80123456, 0x80123456, 0xFF123456},
        {rgb_blend, crossing, 0x80123456, 0x80123456, 0x80123456},
        {rgb_blend, masked_inside, 0x80123456, 0x80123456, 0x80123456},
        {rgb, masked_inside, 0x80123456, 0x80123456, 0xFF123456}, // and so does this action
        // In the default palette grey n is n * 0x11, and 15 is white.
        {mapped, inside, 15, 6, 6},
        {mapped, inside, 12, 6, 4},
    };
    for (const auto& [variant, path, stored, color, expected] : rows) {
        Canvas canvas(variant, 8, 8);
        // Merging comes from this option alone here: `enter` is not called, so no merge mode is
        // set by hand.
        canvas.set_option("Force Merge Control On", true);
        canvas.establish();
        canvas.fill(stored);
        // A plain strip also sets the colour index, from the blue byte of its colour, so the 6 in
        // the mapped rows is used directly as a palette index.
        path.draw(canvas, triangle(plain, color));
        EXPECT_EQ(canvas.pixel(1, 0), expected) << variant << ' ' << path.name << ' ' << stored;
    }
}

TEST(Writers, WhichPathsFollowTheDepthOptions) {
    struct Row {
        Variant variant;
        Shading shading;
        const char *follows_test, *follows_write;
    };
    const Row rows[] = {
        {rgb_z, colorized, "xx--", "xx--"},       {rgb_z, gouraud, "----", "----"},
        {rgb_blend_z, colorized, "----", "xxxx"}, {rgb_blend_z, gouraud, "----", "----"},
        {mapped_z, plain, "----", "----"},        {mapped_z, colorized, "----", "----"},
        {mapped_z, gouraud, "----", "----"},
    };
    for (const Row& row : rows) {
        // A pattern of nothing but fill bits covers the same pixels as a solid fill, so both
        // states must give the same answers.
        for (const unsigned states : {usual, patterned}) {
            SCOPED_TRACE(testing::Message() << row.variant << " shading " << row.shading);
            // Which of a nearer, an equal and a farther stored depth the triangle replaces.
            const auto passes = [&](Canvas& canvas, const Path& path, int mode) {
                enter(canvas, states);
                canvas.set_depth_test(mode);
                std::string passed;
                for (const int stored : {99, 100, 0xFFFF}) {
                    // Colour and depth are both reset for each stored depth. Otherwise a pixel
                    // that an earlier triangle had drawn would count as passed, and its depth of
                    // 100 would replace the one under test.
                    canvas.fill(0, static_cast<std::uint16_t>(stored));
                    path.draw(canvas, triangle(row.shading, 0xFF646464));
                    passed += canvas.pixel(1, 0) ? 'x' : '-';
                }
                return passed;
            };
            const auto follows_test = [&](Canvas& canvas, const Path& path) {
                // The triangle stands at depth 100. A path that follows the test replaces only the
                // farther depth in mode 1 and only the nearer one in mode 5. A path that does not
                // follow it still replaces equal and farther depths in mode 5, just as every path
                // does in mode 3.
                const bool follows = passes(canvas, path, 1) == "--x";
                EXPECT_EQ(passes(canvas, path, 5), follows ? "x--" : "-xx");
                EXPECT_EQ(passes(canvas, path, 3), "-xx");
                // This has to come after mode 3. The last depth that `passes` stores is 0xFFFF,
                // which mode 3 lets the triangle replace, so 100 must be left. After mode 5, a
                // path that follows the test would have left 0xFFFF.
                EXPECT_EQ(canvas.depth(1, 0), 100U);
                return follows;
            };
            const auto follows_write = [&](Canvas& canvas, const Path& path) {
                canvas.set_depth_write(false);
                EXPECT_EQ(passes(canvas, path, 2), "-xx");
                // The triangle has just passed over a stored 0xFFFF, as the line above requires,
                // so finding that value still there means that the colour was written and the
                // depth was not. A path that ignores the setting leaves 100.
                return canvas.depth(1, 0) == 0xFFFF;
            };
            EXPECT_EQ(ask_each_path(row.variant, follows_test), row.follows_test);
            EXPECT_EQ(ask_each_path(row.variant, follows_write), row.follows_write);
        }
    }
}

TEST(Writers, TheMaskHidesColorAndDepthExceptWhenBlendingWithDepth) {
    const Picture whole = {"##########", "##########", "##########"};
    const Picture shown = {"..........", "...######.", ".........."};
    for (const Variant& variant : all_variants) {
        for (const Shading shading : all_shadings) {
            for (const Path& path : {masked_inside, masked_crossing}) {
                Canvas canvas(variant, 32, 32, {5, 9});
                // The rectangle lists xmin, xmax, ymin and ymax, so columns 8 to 13 of row 10 stay
                // open. Less the window's origin of (5, 9), these are columns 3 to 8 of row 1, the
                // six marks in `shown`.
                canvas.mask_all_but({8, 13, 10, 10});
                Strip strip = triangle(shading, 0xFF646464);
                strip.points = {{5, 9, 100}, {36, 9, 100}, {5, 40, 100}};
                // Path::draw adds its own mask only to a window without a complex clip, so the
                // mask set above stays in force. The limit is 20 because the window starts at row
                // 9, and the default of 3 would cut off the whole triangle.
                path.draw(canvas, strip, 20);

                Picture corner;
                // A picture lists its top row first, so row 0 is its last line, 31. Going from row
                // 2 down to row 0 puts the corner in the same order as `whole` and `shown`.
                for (const int row : {2, 1, 0})
                    corner.push_back(canvas.picture()[31 - row].substr(0, 10));
                const bool ignored = variant.blending && variant.depth;
                EXPECT_EQ(corner, ignored ? whole : shown) << variant << shading << path.name;
                if (!variant.depth) continue;
                // Column 2 is the last hidden one before the opening, and column 3 is the first
                // open one. A hidden pixel must keep the far depth of 0xFFFF that the canvas began
                // with.
                EXPECT_EQ(canvas.depth(2, 1), ignored ? 100U : 0xFFFFU);
                EXPECT_EQ(canvas.depth(3, 1), 100U);
            }
        }
    }
}

// Grey 100 over grey 200 of alpha 0x40.
constexpr std::uint32_t untouched = 0x40C8C8C8;
using Outcomes = std::pair<std::uint32_t, std::uint32_t>; // at alpha 0, and at alpha 128
// The word is written as it is, alpha included.
constexpr Outcomes stores{0x00646464, 0x80646464};
constexpr Outcomes stores_opaque{0xFF646464, 0xFF646464};
// At alpha 128 the weights are 128 and 127: 100 * 128 + 200 * 127 = 38200, which is 149 and a
// fraction whether divided by 255 or by 256, hence 0x95. At alpha 0 the grey below stays, but the
// pixel still becomes opaque.
constexpr Outcomes blends{0xFFC8C8C8, 0xFF959595};
constexpr Outcomes blends_unless_clear{untouched, 0xFF959595};
// The result at alpha 0 is the same as for `blends_unless_clear`. Only alpha 128 tells the two
// apart, by the stored 0x40 that survives.
constexpr Outcomes blends_keeping_alpha{untouched, 0x40959595};

TEST(Writers, WhatAlphaDoesToTheFillAndToTheContrastColor) {
    struct Row {
        Variant variant;
        Shading shading;
        std::vector<Path> paths;
        Outcomes fill, contrast;
    };
    const std::vector<Path> every(std::begin(all_paths), std::end(all_paths));
    const Row rows[] = {
        {rgb, colorized, every, stores, stores},
        {rgb, gouraud, every, stores_opaque, stores},
        {rgb_z, colorized, every, stores, stores},
        {rgb_z, gouraud, every, stores_opaque, stores},
        {rgb_blend, colorized, {inside}, blends, stores},
        {rgb_blend, plain, {inside}, blends_unless_clear, stores}, // as any single colour
        {rgb_blend, gouraud, {inside}, blends_unless_clear, stores},
        {rgb_blend, colorized, {crossing}, blends_unless_clear, blends_unless_clear},
        {rgb_blend, gouraud, {crossing}, blends_unless_clear, blends_unless_clear},
        {rgb_blend, colorized, {masked_inside}, blends_keeping_alpha, blends_keeping_alpha},
        {rgb_blend, gouraud, {masked_inside}, blends_keeping_alpha, blends_keeping_alpha},
        {rgb_blend, colorized, {masked_crossing}, blends, blends},
        {rgb_blend, gouraud, {masked_crossing}, blends, blends},
        {rgb_blend_z, plain, {inside}, blends, blends},
        {rgb_blend_z, gouraud, {inside}, blends_unless_clear, blends_unless_clear},
        {rgb_blend_z, colorized, {crossing}, blends_unless_clear, blends_unless_clear},
        {rgb_blend_z, gouraud, {crossing}, blends_unless_clear, blends_unless_clear},
    };
    for (const Row& row : rows) {
        for (const Path& path : row.paths) {
            SCOPED_TRACE(testing::Message()
                         << row.variant << ' ' << row.shading << ' ' << path.name);
            Canvas canvas(row.variant, 8, 8);
            const auto pixel = [&](unsigned states, std::uint32_t color) {
                // Both the blend and the alpha that is kept depend on what lies below, so every
                // draw starts from the same background.
                canvas.fill(untouched);
                enter(canvas, states);
                // Only the colour under test gets the value in question. The other one is 0 or
                // 0xFF010203, so a path that used the wrong one would give a result that matches
                // no expected outcome.
                canvas.colors().contrast_color = argb(states == contrasting ? color : 0);
                path.draw(canvas,
                          triangle(row.shading, states == contrasting ? 0xFF010203 : color));
                // Even a clear pixel hides what is drawn behind it later.
                EXPECT_TRUE(!row.variant.depth || canvas.depth(1, 0) == 100);
                return canvas.pixel(1, 0);
            };
            for (const unsigned states : {usual, patterned, contrasting}) {
                const Outcomes actual{pixel(states, 0x00646464), pixel(states, 0x80646464)};
                EXPECT_EQ(actual, states == contrasting ? row.contrast : row.fill) << states;
                // Whatever a path does with alpha, an opaque colour must come out unchanged.
                EXPECT_EQ(pixel(states, 0xFF646464), 0xFF646464);
            }
        }
    }
}

// Row 2 has two pixels, between edges that stand at exactly 1 and 6. Their mean makes the second
// pixel 3; stepping from 1.5 makes it 4.
TEST(Writers, WhichPathsGiveATwoPixelSpanTheMeanOfItsEdges) {
    const std::pair<Variant, const char*> rows[] = {{rgb, "x---"},
                                                    {rgb_z, "x---"},
                                                    {rgb_blend, "x---"},
                                                    {rgb_blend_z, "x-x-"},
                                                    {mapped_z, "x-x-"}};
    // Depth and blue have the same values at each corner, so one can check the other. At row 2 the
    // left edge is halfway from 0 to 1 and the long edge halfway from 0 to 11. That is 0.5 and
    // 5.5, or 1 and 6 with a half added for rounding.
    const Strip strip{
        gouraud, {{0, 0, 0}, {4, 4, 11}, {0, 4, 1}}, {0xFF000000, 0xFF00000B, 0xFF000001}};
    for (const auto& row : rows) {
        const Variant& variant = row.first;
        for (const unsigned states : {usual, patterned}) {
            const auto takes_mean = [&](Canvas& canvas, const Path& path) {
                enter(canvas, states);
                path.draw(canvas, strip);
                // A mapped pixel holds a palette index and not a level, so the value is read from
                // the depth instead. That is why the table has no row for `mapped`, which has no
                // depth to read.
                const std::uint32_t value =
                    variant.mapped ? canvas.depth(1, 2) : canvas.pixel(1, 2) & 0xFF;
                EXPECT_TRUE(value == 3 || value == 4);
                EXPECT_TRUE(!variant.depth || canvas.depth(1, 2) == value);
                return value == 3;
            };
            EXPECT_EQ(ask_each_path(variant, takes_mean), states == usual ? row.second : "----")
                << variant;
        }
    }
}

TEST(Writers, WhichPairsOfColorsMakeATriangleNearlyFlat) {
    struct Row {
        Variant variant;
        const char *both_near_the_first, *each_near_the_next;
    };
    const Row rows[] = {{rgb, "x-x-", "-x-x"},       {rgb_z, "----", "xxxx"},
                        {rgb_blend, "x-x-", "-x-x"}, {rgb_blend_z, "----", "xxxx"},
                        {mapped, "x-x-", "-x-x"},    {mapped_z, "x-x-", "-x-x"}};
    // The triangle reaches row 31, so the limit of 30 used below does cut it on the crossing
    // paths, while leaving nearly all of it to compare.
    const Points points = {{0, 0, 0}, {31, 0, 0}, {0, 31, 0}};
    for (const Row& row : rows) {
        const auto flat_paths = [&](const Words& colors) {
            std::string answers;
            for (const Path& path : all_paths) {
                Canvas shaded(row.variant, 32, 32), flat(row.variant, 32, 32);
                path.draw(shaded, {gouraud, points, colors}, 30);
                path.draw(flat, {colorized, points, colors, true}, 30);
                // Whole snapshots are compared, because a shaded triangle can agree with a flat
                // one at single pixels.
                answers += shaded.snapshot() == flat.snapshot() ? 'x' : '-';
            }
            return answers;
        };
        SCOPED_TRACE(row.variant);
        // Here the second and third colours are each 3 away from the first but 6 from each other.
        // In the next set each is 3 from the one before, and the third is 6 from the first. The
        // alphas differ widely in both, so they play no part in the choice.
        EXPECT_EQ(flat_paths({0xC0646464, 0x10676767, 0xFF616161}), row.both_near_the_first);
        EXPECT_EQ(flat_paths({0xC0646464, 0x10676767, 0xFF6A6A6A}), row.each_near_the_next);
        for (const std::uint32_t four : {0x040000U, 0x000400U, 0x000004U})
            EXPECT_EQ(flat_paths({0xFF646464, 0xFF646464 + four, 0xFF646464 + four}), "----");
    }
}

// Two levels for each channel, with steps that tell them apart: red 100, green 20, blue 3.
void use_odd_cube(Canvas& canvas) {
    // The cube starts at index 10, so the indices are 10 plus 100, 20 and 3 for each channel that
    // is lit: 110 is red, 130 red and green, and 133 all three. No combination gives 131, which
    // can only come from stepping blue by 1.
    KT_Color_Cube cube({2, 2, 2}, 1, 10);
    cube.step_r = 100;
    cube.step_g = 20;
    cube.step_b = 3;
    canvas.data().requested_renderer_options.set_palette(
        standin::make_palette(std::vector<KT_RGB32>(256), cube));
    canvas.establish();
}

// Red rises from threshold 32 of 64, green from 48 and blue from 56.
TEST(Writers, OnlyTheFourCandidatesStepBlueByTheCubesStep) {
    for (const Variant& variant : {mapped, mapped_z}) {
        for (const Path& path : all_paths) {
            Canvas canvas(variant, 9, 9);
            use_odd_cube(canvas);
            // Of 64 thresholds, red 0x80 is lit on 32, green 0x40 on 16 and blue 0x20 on 8, all
            // counted from the top. Green therefore never appears without red, nor blue without
            // both.
            path.draw(canvas, {colorized, {{0, 0, 0}, {8, 0, 0}, {0, 8, 0}}, {0x804020}});
            const Picture picture =
                canvas.picture({{10, 'o'}, {110, 'r'}, {130, 'g'}, {131, '1'}, {133, '3'}});
            // The threshold goes by the pixel's address, which puts row 1 a column out of step.
            EXPECT_EQ(picture[7], path.crosses ? "ogo1ogo.." : "ogo3ogo..") << variant << path.name;
            EXPECT_EQ(picture[8], "orororor.") << variant << path.name;
        }
    }
}

// Red fades from 8 to 0 over 1900 pixels. In 256ths, the exact step is -1.07 and the coarse one -2.
TEST(Writers, TheCoarseStepFadesEarlyButNeverBelowZero) {
    for (const Variant& variant : {mapped, mapped_z}) {
        for (const Path& path : all_paths) {
            Canvas canvas(variant, 1904, 9);
            use_odd_cube(canvas);
            // Each triangle is one row high, so it covers just the row being studied. The limit of
            // 7 keeps row 7 on the crossing paths.
            for (const int y : {0, 7})
                path.draw(canvas,
                          {gouraud, {{0, y, 0}, {1900, y, 0}, {0, y + 1, 0}}, {0x080000, 0, 0}}, 7);
            const Picture picture = canvas.picture({{10, 'o'}, {110, 'r'}});
            // Row 0 has the lowest threshold, and row 7 the highest.
            EXPECT_EQ(picture[8].find_first_not_of('o'), 1900U) << variant << path.name;
            // Both ends are where red has fallen to about 1.5: 8 - 832 * 2 / 256 for the coarse
            // step, and 8 - 1544 * 8 / 1900 for the exact one. The coarse red would reach 0 at
            // column 1024 and go negative after it, which the check of row 0 would show as a pixel
            // other than 'o'.
            const bool coarse = !variant.depth && !path.crosses;
            EXPECT_EQ(picture[1].rfind('r'), coarse ? 832U : 1544U) << variant << path.name;
        }
    }
}

} // namespace
} // namespace testing_support
