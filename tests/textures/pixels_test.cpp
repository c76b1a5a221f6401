// Which texel a pixel takes, and what each writer makes of it.
#include "tests/textures/textured.h"

#include <numeric>

namespace testing_support {
namespace {

// Draws small strips with known texels, colours and depths, and compares the result with values
// worked out by hand. Many tests repeat each case on the inside and crossing paths, which round
// differently in places, and some repeat it for all variants. use_letters installs an image and
// returns the legend with which Canvas::picture turns pixels into letters, so it has to run before
// the draw. A picture lists the highest buffer row first, whereas pixel and depth count rows from
// 0 at its bottom.
constexpr int clip = Texture_Definition::wrap_clip, repeat = Texture_Definition::wrap_repeat;
// This is the depth of a pixel that no triangle has reached. The strips use small depths such as
// 7, so the two cannot be confused.
constexpr std::uint32_t cleared = 0xFFFF;

// Eight texels named "abcd" over "efgh". They are the corners of the colour cube, which no
// threshold dithers, so that every variant shows the same letters.
std::map<std::uint32_t, char> use_letters(Textured_Canvas& canvas, int wrap_u, int wrap_v) {
    std::vector<std::uint32_t> texels;
    std::map<std::uint32_t, char> legend;
    for (std::uint32_t i = 0; i < 8; ++i) {
        // Bit 2 of i gives red, bit 1 green and bit 0 blue. For i = 5 the texel is 0xFFFF00FF, the
        // letter f.
        texels.push_back(0xFF000000 | (i & 4 ? 0xFF0000 : 0) | (i & 2 ? 0xFF00 : 0) | i % 2 * 0xFF);
        // The letter is filed under its RGB value and under its cube index. With two levels per
        // channel and base 1, the index is 1 + 4 * red + 2 * green + blue, which is 1 + i, so f is
        // also 6.
        legend[texels.back()] = legend[1 + i] = static_cast<char>('a' + i);
    }
    canvas.use(KT_Color_Cube({2, 2, 2}, 1, 1));
    canvas.use({image_of(4, texels), false, wrap_u, wrap_v});
    return legend;
}

TEST(Sampling, RepeatsOrClipsEachDirectionFromTheBottomRowUp) {
    const struct {
        int wrap_u, wrap_v;
        Canvas::Picture expected;
    } cases[] = {
        {repeat, repeat, {"ghefghefghef.", "cdabcdabcdab.", "ghefghefghef.", "cdabcdabcdab."}},
        {clip, repeat, {"..efgh.......", "..abcd.......", "..efgh.......", "..abcd......."}},
        {repeat, clip, {".............", "cdabcdabcdab.", "ghefghefghef.", "............."}},
        {clip, clip, {".............", "..abcd.......", "..efgh.......", "............."}},
    };
    // Texels (-2, -1) to (10, 3): a vertex's fraction of a texel is dropped towards zero.
    const Strip strip = rectangle({0, 0, 7, -0.7F, -0.9F}, {12, 4, 7, 2.7F, 1.9F}, 3);
    // The strip steps one texel per pixel. Column 0 reads u = -2, which repeats to 2, so rows
    // start with g or c. Buffer row 3 reads v = 2, which repeats to 0, the row efgh, and lies
    // outside the image when clipped.
    for (const Variant& variant : textured_variants)
        for (const auto& [wrap_u, wrap_v, expected] : cases)
            for (const Path path : {inside, crossing}) {
                SCOPED_TRACE(testing::Message() << variant << " on path " << path);
                Textured_Canvas canvas(variant, 13, 5);
                const auto legend = use_letters(canvas, wrap_u, wrap_v);
                const Snapshot drawn = canvas.drawn(path, strip);
                const Canvas::Picture rows = canvas.picture(legend);
                // The first picture line is buffer row 4, the end of the rectangle, which is not
                // filled.
                EXPECT_EQ(Canvas::Picture(rows.begin() + 1, rows.end()), expected);
                // No letter is stored as 0, so a colour of 0 means that the texel was clipped.
                // Such a pixel must keep its depth too.
                for (std::size_t i = 0; i < drawn.colors.size(); ++i)
                    ASSERT_EQ(drawn.depths[i], drawn.colors[i] ? 7 : cleared) << "pixel " << i;
            }
}

// A span reads texel -2 as 65534, and a width of 4 or 8 shifts the difference instead of dividing
// it. The step gains a multiple of 8192 texels, which only a clipped texture shows.
TEST(Sampling, KeepsAClippedTextureInSpansOfAnyWidthThatPassTexelZero) {
    // Column 0 reads texel -2, so the image starts at column 2. A width of 7 reaches texel 4 in
    // its last column, which is outside; a width of 4 stops at texel 1, after e and f.
    const std::tuple<int, int, std::string> cases[] = {{7, clip, "..efgh..."},
                                                       {8, clip, "..efgh..."},
                                                       {4, clip, "..ef....."},
                                                       {8, repeat, "ghefghef."}};
    for (const auto& [width, wrap, expected] : cases)
        for (const Path path : {inside, crossing}) {
            Textured_Canvas canvas(rgb_z, 9, 2);
            const auto legend = use_letters(canvas, wrap, repeat);
            // This end makes u advance one texel per column at any width: 8 columns run from texel
            // -2 to 6.
            const float end = static_cast<float>(width - 2) / 4;
            canvas.draw(path, {{0, 0, 0, -0.5F}, {1.0 * width, 0, 0, end}, {0, 1, 0}});
            EXPECT_EQ(canvas.picture(legend)[1], expected) << width << " wide on path " << path;
        }
}

// From texel -20480 to 20480: more than a signed 16.16 value holds, though no step is.
TEST(Sampling, StepsFarAlongAnEdgeOfTwoFourOrEightRows) {
    constexpr std::uint32_t texel = 0xFF000000; // plus its column
    std::vector<std::uint32_t> texels(16384);
    // Each texel holds its own column number, so a pixel tells exactly which texel was read.
    std::iota(texels.begin(), texels.end(), texel);
    // Rows run upwards from row 0. Over 8 rows the step is 40960 / 8 = 5120 texels, so rows 0 to 3
    // read negative texels and are clipped, row 4 reads texel 0 and row 7 texel 15360. Two rows
    // step by 20480 and four by 10240.
    const std::vector<std::uint32_t> columns[] = {
        {0, texel},
        {0, 0, texel, texel + 10240},
        {0, 0, 0, 0, texel, texel + 5120, texel + 10240, texel + 15360}};
    for (const auto& expected : columns)
        for (const Path path : {inside, crossing}) {
            const auto rows = static_cast<int>(expected.size());
            // A canvas of one column shows just the left edge, so the values come from stepping
            // along the edge and not along a span.
            Textured_Canvas canvas(rgb_z, 1, rows);
            canvas.use({image_of(16384, texels), false, clip});
            const Strip strip{{0, 0, 0, -1.25F}, {8, 0, 0, -1.25F}, {0, 1.0 * rows, 0, 1.25F}};
            EXPECT_EQ(canvas.drawn(path, strip).colors, expected) << "path " << path;
        }
}

TEST(Writers, TurnATexelIntoAPixel) {
    // The pixel underneath makes blending visible: at alpha 0x80, a green of 0x80 over 0x40 gives
    // 0x60. The stored alpha of 0x11 becomes 0xFF in a blended pixel.
    constexpr std::uint32_t stored = 0x11004080;
    constexpr std::uint32_t kept = 0; // neither the colour nor the depth changes
    constexpr std::nullopt_t texture_only = std::nullopt;
    // For mapped variants the expected value is a cube index, 16 + 36 * red + 6 * green + blue.
    // Levels (5, 2, 0) give 208 and (2, 2, 0) give 100.
    const struct {
        Variant variant;
        std::uint32_t texel;
        std::optional<std::uint32_t> vertex;
        std::uint32_t when_inside, when_crossing;
    } cases[] = {
        {rgb_z, 0x00FF8001, texture_only, 0x00FF8001, 0x00FF8001},
        // Modulation divides by 256, and neither alpha counts.
        {rgb_z, 0x00FF8001, 0x00FFFFFF, 0xFFFE7F00, 0xFFFE7F00},
        {rgb_z, white, 0xFF800100, 0xFF7F0100, 0xFF7F0100},

        {rgb_blend_z, 0xFFFF8001, texture_only, 0xFFFF8001, 0xFFFF8001},
        {rgb_blend_z, 0x80FF8001, texture_only, 0xFF806040, 0xFF806040},
        {rgb_blend_z, 0x00FF8001, texture_only, kept, kept},
        // Inside, a channel of 255 multiplies by exactly one; crossing, by a little less.
        {rgb_blend_z, 0xFFFF8001, white, 0xFFFF8001, 0xFFFD7E00},
        {rgb_blend_z, 0xFFFF8001, 0x80FFFFFF, 0xFF806040, 0xFF7E5F40},
        {rgb_blend_z, 0x01FF8001, white, 0xFF01407F, kept},
        {rgb_blend_z, white, 0x00FFFFFF, kept, kept},

        // The threshold is 33280: levels (5, 2, 0), then a red one count short of level 3.
        {mapped_z, 0x00FF8000, texture_only, 208, 208},
        {mapped_z, 0x00FF8000, 0x0080FFFF, 100, 100},
        {mapped_alpha_z, 0x01FF8000, texture_only, 208, 208},
        {mapped_alpha_z, 0x01FF8000, 0x0080FFFF, 100, 100},
        {mapped_alpha_z, 0x00FF8000, texture_only, kept, kept},
        {mapped_alpha_z, 0x00FF8000, white, kept, kept},
    };
    for (const auto& row : cases)
        for (const Path path : {inside, crossing}) {
            SCOPED_TRACE(testing::Message() << "row " << &row - cases << " on path " << path);
            Textured_Canvas canvas(row.variant, 8, 2);
            // Only a case with a vertex colour turns modulation on. For texture_only the vertices
            // are drawn with colour 0, which would turn the pixel black if it were used.
            canvas.use({image_of(1, {row.texel}), row.vertex.has_value()});
            canvas.fill(stored);
            // A mapped pixel holds an index below 256, so the fill is read back instead of being
            // compared with stored.
            const std::uint32_t before = canvas.pixel(1, 0);
            const std::uint32_t color = row.vertex.value_or(0);
            canvas.draw(path, rectangle({0, 0, 7, 0, 0, color}, {7, 1, 7, 0, 0, color}));
            const std::uint32_t expected = path == inside ? row.when_inside : row.when_crossing;
            // As kept is 0, no case in the table can expect a pixel whose value really is 0.
            EXPECT_EQ(canvas.pixel(1, 0), expected == kept ? before : expected);
            EXPECT_EQ(canvas.depth(1, 0), expected == kept ? cleared : 7);
        }
}

TEST(Writers, DitherByBufferRowAndAddressIntoAnIndexThatWraps) {
    // Base 250 pushes both possible results past 255. Level 2 gives 250 + 86 = 336, stored as 80,
    // and level 3 gives 250 + 129 = 379, stored as 123.
    KT_Color_Cube cube({6, 6, 6}, 1, 250);
    cube.step_b = 7; // never applied
    for (const Path path : {inside, crossing}) {
        // The window does not start at 0, so a dither taken from screen coordinates instead of
        // buffer rows would use other rows of the matrix.
        Textured_Canvas canvas(mapped_z, 13, 10, {3, 5});
        canvas.use(cube);
        canvas.use({image_of(1, {0xFF808080})});
        canvas.draw(path, rectangle({3, 5, 0}, {15, 14, 0}));
        // Nine rows and twelve columns go beyond the 8 by 8 matrix, so its repetition is tested
        // both ways.
        for (int row = 0; row < 9; ++row)
            for (int column = 0; column < 12; ++column) {
                // The column's place in the matrix depends on where the buffer lies in memory, so
                // the expected value can only be worked out at run time.
                const auto address = std::bit_cast<std::uintptr_t>(canvas.color_buffer->rows[row]);
                // 128 lies 33344 short of level 3.
                const bool up = SHARED.dither_matrix[row % 8 * 8 + (address + column) % 8] >= 33344;
                ASSERT_EQ(canvas.pixel(column, row), (250U + (up ? 3 : 2) * (36 + 6 + 1)) % 256);
            }
    }
}

TEST(Writers, PassEqualDepthsWhateverTheOptionsMaskAndMergeControlSay) {
    for (const Variant& variant : textured_variants)
        for (const Path path : {inside, crossing}) {
            SCOPED_TRACE(testing::Message() << variant << " on path " << path);
            Textured_Canvas canvas(variant, 4, 4);
            const auto legend = use_letters(canvas, repeat, repeat);
            // The settings from here to the merge mode must have no effect: the picture below
            // still shows f in all six pixels that pass, and the depth is stored.
            canvas.mask_all_but({0, 0, 0, 0});
            canvas.set_depth_test(1);
            canvas.set_depth_write(false);
            canvas.misc().merge_mode = Misc_Record::merge_control;
            canvas.face().depth_bias = 90;
            // The depth bias does count. Row 0 has depth 10 + 90 = 100 and row 1 has 101, which
            // equals the fill and passes. Row 2 has 102 and fails, so only two rows are painted.
            canvas.fill(0, 101);
            canvas.draw(path, rectangle({0, 0, 10, 0.25F}, {3, 3, 13, 0.25F}));
            EXPECT_EQ(canvas.picture(legend), (Canvas::Picture{"....", "....", "fff.", "fff."}));
            EXPECT_EQ(canvas.depth(1, 0), 100U);
        }
}

TEST(Spans, OfTwoPixelsAverageTheirEdgesOnlyInSolidRgbFillsInside) {
    const struct {
        Variant variant;
        Path path;
        bool patterned, averaged;
    } cases[] = {
        {rgb_z, inside, false, true},     {rgb_blend_z, inside, false, true},
        {rgb_z, inside, true, false},     {rgb_blend_z, inside, true, false},
        {rgb_z, crossing, false, false},  {rgb_blend_z, crossing, false, false},
        {mapped_z, inside, false, false}, {mapped_alpha_z, inside, false, false},
    };
    const std::uint8_t no_background = 0;
    // A set bit marks background, so this pattern of a single zero bit covers all pixels.
    // Patterned rows thus differ from solid ones in how the span is filled, not in which pixels it
    // covers.
    const User_Pattern all_fill{&no_background, 1, 1, 1};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &row - cases);
        Textured_Canvas canvas(row.variant, 5, 3);
        const auto legend = use_letters(canvas, repeat, repeat);
        canvas.face().user_pattern = &all_fill;
        if (row.patterned) canvas.face().pattern = Face_Record::user;
        // On row 1 the edges have depths 10 and 11 and texels 1 and 2, with no fraction. Their mean
        // rounds down, but a stepped span starts half a unit up.
        canvas.draw(row.path, {{0, 0, 9, 0}, {4, 0, 11, 0.5F}, {0, 2, 10, 0.25F}});
        // The mean of texels 1 and 2 rounds down to 1, so the second pixel repeats f, with depth
        // 10. A stepped span reaches texel 2, which is g, and depth 11.
        EXPECT_EQ(canvas.picture(legend)[1], row.averaged ? "ff..." : "fg...");
        EXPECT_EQ(canvas.depth(1, 1), row.averaged ? 10U : 11U);
    }
}

TEST(Spans, OfTwoPixelsMultiplyTheSumOfTheChannelsBeforeHalving) {
    Textured_Canvas canvas(rgb_blend_z, 3, 2);
    // The blue of 139 makes the order of rounding show. 139 * 2829 is 393231, just over 3 *
    // 131072, while 139 * 1414 is 196546, just under 3 * 65536.
    canvas.use({image_of(1, {0xFF000000 + 139}), true});
    canvas.draw(inside, {{0, 0, 0, 0, 0, 0xFF000000}, {2, 0, 0, 0, 0, 0xFF000000 + 11}, {0, 1, 0}});
    EXPECT_EQ(canvas.pixel(1, 0), 0xFF000003); // 139 * 2829 >> 17, where 139 * 1414 >> 16 is 2
}

TEST(Spans, OfEightPixelsFloorTheirChannelStep) {
    constexpr std::uint32_t blue = 100;
    for (const Path path : {inside, crossing}) {
        Textured_Canvas canvas(rgb_z, 13, 4);
        // The step is -17067 / 8, or about -2133.4, floored to -2134. Seven steps from 25728 leave
        // 10790, and 10790 * 255 >> 16 is 41. With -2133 they would leave 10797, which gives 42.
        canvas.use({image_of(1, {white}), true});
        canvas.draw(path, {{0, 0, 0, 0, 0, blue}, {12, 0, 0, 0, 0, 0}, {0, 3, 0, 0, 0, blue}});
        // Row 1 runs from 25728 to 8661. A step of -2133 in place of -2134 would end at 42.
        EXPECT_EQ(canvas.pixel(7, 1), 0xFF000000 + 41) << "path " << path;
    }
}

TEST(Spans, StayDarkWhereATallFadeRunsBelowZero) {
    // Over this height, the floored step of every form has passed zero by row 3240.
    constexpr int height = 3260;
    // A channel that wrapped below zero would come out bright. Faded colours must end as opaque
    // black, or as index 16, the cube's black; a faded alpha must leave the 0 of the fill.
    const struct {
        Variant variant;
        std::uint32_t faded, expected;
    } cases[] = {
        {rgb_z, 0xFF000000, 0xFF000000},  {rgb_blend_z, 0xFF000000, 0xFF000000},
        {rgb_blend_z, 0x00FFFFFF, 0},     {mapped_z, 0xFF000000, 16},
        {mapped_alpha_z, 0xFF000000, 16},
    };
    for (const auto& [variant, faded, expected] : cases) {
        Textured_Canvas canvas(variant, 9, height + 1);
        canvas.use({image_of(1, {white}), true});
        for (const Path path : {inside, crossing})
            for (const int width : {1, 2, 8}) {
                // Refilling keeps pixels of an earlier width or path from passing for those of
                // this draw.
                canvas.fill(0);
                canvas.draw(path, rectangle({0, 0, 0}, {1.0 * width, height, 0, 0, 0, faded}));
                for (int row = 3240; row < height; ++row)
                    for (int column = 0; column < width; ++column)
                        ASSERT_EQ(canvas.pixel(column, row), expected)
                            << variant << " on path " << path << ", width " << width;
            }
    }
}

TEST(Patterns, CoverTrianglesInsideButNotCrossingOnes) {
    constexpr int opaque = Misc_Record::opaque_pattern, invert = Misc_Record::invert_pattern;
    // Twelve columns, with background in 0, 1 and 9 of one row and in 11 of the other.
    const std::uint8_t bits[] = {0x03, 0xF2, 0xFF, 0x00, 0xF8, 0xFF};
    // Each row takes 3 bytes, although 12 columns need only 12 bits. The bits after column 11 are
    // all set, so reading past the width would show up as extra background.
    const User_Pattern user{bits, 12, 2, 3};
    // A star is the contrast colour. A dot is background that was skipped, a column the triangle
    // does not cover, or a texel outside the image.
    const struct {
        int pattern, flags;
        Path path;
        const char *upper, *lower;
    } cases[] = {
        {Face_Record::user, 0, inside, "ef.ha..dabcd.....", "efgh.bcdabcd....."},
        // The background needs no texel, so it goes on where the texture has ended.
        {Face_Record::user, opaque, inside, "ef*ha**dabcd..*..", "efgh*bcdabcd....."},
        {Face_Record::user, invert, inside, "..g..bc..........", "....a............"},
        {Face_Record::user, opaque, crossing, "efghabcdabcd.....", "efghabcdabcd....."},
        {Face_Record::empty, 0, crossing, "efghabcdabcd.....", "efghabcdabcd....."},
        {Face_Record::empty, 0, inside, ".................", "................."},
        {Face_Record::solid, invert, inside, ".................", "................."},
        {Face_Record::empty, opaque, inside, "****************.", "****************."},
    };
    for (const Variant& variant : textured_variants)
        for (const auto& row : cases) {
            SCOPED_TRACE(testing::Message() << variant << ", row " << &row - cases);
            Textured_Canvas canvas(variant, 17, 3, {3, 5});
            auto legend = use_letters(canvas, repeat, clip);
            legend[0xFF123456] = legend[99] = '*';
            canvas.colors().contrast_color = argb(0xFF123456);
            // Only the low eight bits fit a mapped pixel, so 355 is stored as 99, the index in the
            // legend.
            canvas.colors().contrast_index = 256 + 99;
            canvas.face().pattern = row.pattern;
            canvas.face().user_pattern = &user;
            canvas.misc().pattern_flags = row.flags;
            // The origin counts from the corner of the buffer, not of the window at (3, 5). Buffer
            // column 5 in row 1 takes pattern column 0 of the first row, so the upper line has
            // gaps at columns 5 and 6, and at column 2, which is pattern column 9.
            canvas.misc().pattern_origin_x = 5;
            canvas.misc().pattern_origin_y = 1;
            // Along each row v climbs from texel 0.5 to 2.5, and so leaves the image at column 12.
            for (const double y : {5, 6})
                canvas.draw(row.path, {{3, y, 0}, {19, y, 0, 4, 1}, {3, y + 1, 0}});
            EXPECT_EQ(canvas.picture(legend)[1], row.upper);
            EXPECT_EQ(canvas.picture(legend)[2], row.lower);
        }
}

TEST(Patterns, BlendTheContrastColourByItsOwnAlphaAndAlwaysStoreItsDepth) {
    constexpr std::uint32_t stored = 0x11004080;
    // At alpha 0 the blend leaves the stored colour, yet the depth still becomes 7. A texel of
    // alpha 0 leaves both alone.
    const struct {
        Variant variant;
        std::uint32_t contrast, expected;
    } cases[] = {
        {rgb_z, 0x80FF8001, 0x80FF8001},
        {rgb_blend_z, 0x80FF8001, 0xFF806040},
        {rgb_blend_z, 0x00FF8001, stored},
    };
    for (const auto& [variant, contrast, expected] : cases) {
        Textured_Canvas canvas(variant, 4, 2);
        canvas.colors().contrast_color = argb(contrast);
        // An empty pattern makes all covered pixels background, and the opaque flag has them
        // painted in the contrast colour, so no texel plays a part.
        canvas.face().pattern = Face_Record::empty;
        canvas.misc().pattern_flags = Misc_Record::opaque_pattern;
        canvas.fill(stored);
        canvas.draw(inside, rectangle({0, 0, 7}, {3, 1, 7}));
        EXPECT_EQ(canvas.pixel(1, 0), expected) << variant;
        EXPECT_EQ(canvas.depth(1, 0), 7U) << variant;
    }
}

} // namespace
} // namespace testing_support
