// The pixel rules, seen through the two smallest actions: the pixel and the polymarker.
#include "tests/core/helpers.h"

namespace testing_support {
namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;

// Each channel is (source * alpha + stored * (255 - alpha)) / 255, rounded down, and the result
// has alpha 0xFF even when the source is clear. In the last row green is 255 * 254 / 255 = 254,
// and blue is 254 * 1 / 255, which truncates to 0.
TEST(Pixels, BlendTruncatesAndLeavesAnOpaquePixel) {
    const struct {
        std::uint32_t stored, source, expected;
    } cases[] = {
        {0x10203040, 0xFF010203, 0xFF010203},
        {0x10203040, 0x00FFFFFF, 0xFF203040},
        {0x00000000, 0x80FF0301, 0xFF800100}, // 3 * 128 / 255 = 1.5 and 128 / 255 = 0.5
        {0x00FFFF00, 0x01FF00FE, 0xFFFFFE00}, // a division by 256 would lose the full red
    };
    Canvas canvas(rgb_blend, 1, 1);
    for (const auto& [stored, source, expected] : cases) {
        canvas.fill(stored);
        plot(canvas, {}, source);
        EXPECT_EQ(canvas.pixel(0, 0), expected) << std::hex << source;
    }
}

TEST(Pixels, MergeReplacesTheBackgroundAndNeverProducesIt) {
    // A stored background gives way to the source; other pixels are ANDed channel by channel and
    // become opaque. Where the result would be the background, its lowest bit is flipped:
    // 0xFF00FF00 with 0xFFFF00FF gives black, the background of that row, so 0xFF000001 is
    // written. In the fifth row source and stored pixel are equal, and the pixel keeps even its
    // alpha.
    const struct {
        KT_Int_RGB background;
        std::uint32_t stored, source, expected;
    } cases[] = {
        {{255, 255, 255}, white, white, 0xFFFFFFFE},
        {{0, 0, 0}, 0xFF00FF00, 0xFFFF00FF, 0xFF000001},
        {{1, 2, 3}, 0xFF010203, 0x00F0F0F0, 0xFFF0F0F0},
        {{1, 2, 3}, 0x00010203, 0x00F0F0F1, 0xFF000001}, // not the background: its alpha differs
        {{1, 2, 3}, 0x40506070, 0x40506070, 0x40506070},
        {{0x101, -254, 0x303}, 0xFF010203, 0xFF010203, 0xFF010202}, // only low bytes count
    };
    Canvas canvas(rgb, 1, 1);
    canvas.set_option("Force Merge Control On", true);
    for (const auto& [background, stored, source, expected] : cases) {
        canvas.set_option("Merge Control Background Color", background);
        // The background is a requested option, so each row has to establish it before drawing.
        canvas.establish();
        canvas.fill(stored);
        plot(canvas, {}, source);
        EXPECT_EQ(canvas.pixel(0, 0), expected) << std::hex << stored << " with " << source;
    }
}

TEST(Pixels, MappedMergeCombinesThePaletteColours) {
    enum Index : std::uint8_t { paper, pale, yellow, cyan, green, almost_paper };
    // White stands at 0, 5 and 6, which separates a rule about indices from one about colours.
    // Merging 5 with itself changes nothing, but 5 with 6 gives white, whose nearest index is the
    // background 0, and so the search moves on to pale.
    const std::vector palette{argb(white),      argb(0xFFE0E0E0), argb(0xFFFFFF00),
                              argb(0xFF00FFFF), argb(0xFF00FF00), argb(white),
                              argb(white)};
    // Yellow AND cyan is 0xFF00FF00, which is the palette's green. In the two-colour palette the
    // nearest entry to the white background is 1, so drawing 1 over 1 has to end at the other
    // index, 0.
    const struct {
        std::vector<KT_RGB32> colors;
        int stored, source, expected;
    } cases[] = {
        {palette, paper, cyan, cyan},
        {palette, paper, paper, pale}, // the search darkens white until another index is nearer
        {palette, yellow, cyan, green},
        {palette, almost_paper, almost_paper, almost_paper},
        {palette, almost_paper, almost_paper + 1, pale},
        {{argb(0xFF000000), argb(0xFF080808)}, 1, 1, 0}, // the search turns round at white
        {{argb(white)}, paper, paper, paper},            // it gives up
    };
    Canvas canvas(mapped, 1, 1);
    enter(canvas, merging);
    for (const auto& [colors, stored, source, expected] : cases) {
        canvas.data().requested_renderer_options.set_palette(standin::make_palette(colors, {}));
        canvas.establish();
        canvas.fill(stored);
        // The added 0x100 must drop out, since a mapped pixel keeps only the low byte of the
        // index.
        canvas.colors().color_index = 0x100 + source;
        plot(canvas, {});
        EXPECT_EQ(canvas.pixel(0, 0), expected) << stored << " with " << source;
    }
}

TEST(Pixels, DepthModeAndWriteFlagActAtOnce) {
    // Points at depths 99, 100 and 101 meet a stored 100, so each picture spells out the
    // comparison: mode 2 passes less and equal, 1 only less, 5 only greater, and 7 acts like 2.
    // The write flag counts as set for 128 as well as for true; when it is clear the pixels change
    // but the depths stay.
    const struct {
        int mode;
        std::uint8_t write;
        const char* drawn;
        Values depths;
    } cases[] = {
        {2, true, "##.", {99, 100, 100}},   {1, true, "#..", {99, 100, 100}},
        {5, true, "..#", {100, 100, 101}},  {7, true, "##.", {99, 100, 100}},
        {2, false, "##.", {100, 100, 100}}, {2, 128, "##.", {99, 100, 100}},
    };
    Canvas canvas(rgb_z, 3, 1);
    for (const auto& [mode, write, drawn, depths] : cases) {
        canvas.fill(0, 100);
        // No establish() follows these two calls, so the next draw itself must pick up the new
        // mode and flag.
        canvas.set_depth_test(mode);
        canvas.set_depth_write(write);
        mark(canvas, {{0, 0, 99}, {1, 0, 100}, {2, 0, 101}});
        EXPECT_EQ(canvas.picture(), Picture{drawn}) << mode;
        EXPECT_EQ(canvas.snapshot().depths, depths) << mode;
    }
}

// A channel is raised where its fraction reaches over the pixel's threshold. Blue's 0.91 is 58 of
// 64, so it rises from 64 - 58 = 6. The raises therefore nest: at threshold 50 all three rise and
// the index is 97 + 36 + 6 + 1 = 140.
TEST(Pixels, DitherRaisesEachChannelByItsOwnFraction) {
    // The offsets 3 and 5 are odd, so a pattern tied to device coordinates would come out shifted.
    Canvas canvas(mapped, 8, 2, {3, 5}); // the dither follows the buffer, not the device
    for (int x = 3; x < 11; ++x)
        for (int y = 5; y < 7; ++y) plot(canvas, {x, y, 0}, 0xFF8040C8);
    // Times 5 / 256 the channels are 2.5, 1.25 and 3.91: index 16 + 72 + 6 + 3, and blue rises from
    // threshold 6 of 64, red from 32, green from 48.
    EXPECT_EQ(canvas.picture({{97, '0'}, {98, 'b'}, {134, 'r'}, {140, 'g'}}),
              (Picture{"gbgbgbgb", "0rbr0rbr"}));
}

TEST(Pixels, DitherUsesTheLastCubeThatAPaletteCarried) {
    KT_Color_Cube cube({4, 4, 4}, 1, 250);
    cube.step_b = 7;
    Canvas canvas(mapped, 2, 1);
    // The first palette brings the cube and the second brings none. Establishing the second must
    // leave the first one's cube in force.
    for (const auto& carried : {std::optional(cube), std::optional<KT_Color_Cube>()}) {
        canvas.data().requested_renderer_options.set_palette(
            standin::make_palette(std::array{argb(white)}, carried));
        canvas.establish();
    }
    // Blue's whole levels count 1 each, but its raised level counts step_b; the sum wraps.
    plot(canvas, {1, 0, 0}, 0xFF0000FF);
    // Full blue over four levels is 255 * 3 / 256 = 2.99, so two whole levels and a raise: 250 + 2
    // + 7 = 259, which wraps to 3. The pixel at x = 1 is used because in the picture above the
    // first pixel of the bottom row raises nothing.
    EXPECT_EQ(canvas.pixel(1, 0), (250 + 2 + 7) % 256);
}

// Every rule gives another pixel from these.
constexpr std::uint32_t stored = 0x0F0F0F0F, source = 0x803C3C3C;
// Blending gives (60 * 128 + 15 * 127) / 255 = 37.6, so 0x25 in each channel. Merging gives 0x0F
// AND 0x3C = 0x0C. Both set alpha to 0xFF.
constexpr std::uint32_t blended = 0xFF252525, merged = 0xFF0C0C0C;
constexpr std::uint32_t stored_index = 3, source_index = 6; // the greys 0x33 and 0x66
// 0x33 AND 0x66 is 0x22, so the merged colour is itself in the palette and needs no search for a
// near one.
constexpr std::uint32_t merged_index = 2;                   // the grey 0x22

TEST(Pixels, EachVariantFollowsItsOwnRules) {
    // The new point has depth 50 over a stored 100: 50 in the last column means that the depth was
    // written, 100 that it was not. Under test_greater the point fails and the stored pixel stays.
    // The first mapped_z row shows that this variant heeds neither that test nor write_off.
    const struct {
        Variant variant;
        unsigned states;
        std::uint32_t color, depth;
    } cases[] = {
        {rgb, transparency, source, 0},
        {rgb, merging, merged, 0},
        {rgb, masked, stored, 0},
        {rgb_blend, plain, blended, 0},
        {rgb_blend, merging, merged, 0},
        {rgb_blend, masked, stored, 0},
        {mapped, plain, source_index, 0},
        {mapped, merging, merged_index, 0},
        {mapped, masked, stored_index, 0},
        // With depth there is neither mask nor merge; without it the twin draws, which has both.
        {rgb_z, masked | merging, source, 50},
        {rgb_z, test_greater, stored, 100},
        {rgb_z, write_off, source, 100},
        {rgb_z, depth_off | merging, merged, 100},
        {rgb_blend_z, masked | merging, blended, 50},
        {rgb_blend_z, test_greater, stored, 100},
        {rgb_blend_z, write_off, blended, 100},
        {rgb_blend_z, depth_off, blended, 100},
        {rgb_blend_z, depth_off | masked, stored, 100},
        {mapped_z, masked | merging | test_greater | write_off, source_index, 50},
        {mapped_z, depth_off | merging, merged_index, 100},
    };
    for (const auto& [variant, states, color, depth] : cases)
        for (const bool marker : {false, true}) {
            if (marker && variant == mapped_z) continue; // the host draws those
            SCOPED_TRACE(testing::Message() << variant << " " << states << " marker " << marker);
            Canvas canvas(variant, 2, 1);
            enter(canvas, states);
            canvas.fill(variant.mapped ? stored_index : stored, 100);
            // Colour and index are both set, so the variant alone decides which of them reaches
            // the pixel.
            canvas.colors().color = argb(source);
            canvas.colors().color_index = source_index;
            marker ? mark(canvas, {{1, 0, 50}}) : plot(canvas, {1, 0, 50});
            EXPECT_EQ(canvas.pixel(1, 0), color);
            EXPECT_EQ(variant.depth ? canvas.depth(1, 0) : 0, depth);
        }
}

TEST(Pixels, AMappedPixelWithItsOwnColourIsMaskedButNeverMerged) {
    Canvas canvas(mapped, 2, 1);
    enter(canvas, masked | merging);
    canvas.fill(stored_index);
    // Black has no fraction to dither, so it lands on the cube's first index, 16. Pixel 1 lies
    // under the mask and keeps its stored index.
    for (const int x : {0, 1}) plot(canvas, {x, 0, 0}, 0xFF000000);
    EXPECT_EQ(canvas.snapshot().colors, (Values{16, stored_index}));
}

TEST(Polymarkers, KeepToTheClipRectangle) {
    Canvas canvas(rgb, 5, 4, {10, -20});
    // The bounds are inclusive and in device coordinates. Only (11, -19) and (13, -18) lie within
    // them; each other point misses by one on one side. Pictures list the highest y first, so (13,
    // -18) appears in the second row.
    canvas.window().clip_rect = {11, 13, -19, -18};
    mark(canvas,
         {{10, -19, 0}, {11, -19, 0}, {12, -20, 0}, {12, -17, 0}, {13, -18, 0}, {14, -18, 0}});
    EXPECT_EQ(canvas.picture(), (Picture{".....", "...#.", ".#...", "....."}));
}

TEST(Polymarkers, SymbolsGoToTheHost) {
    const std::vector<KT_DCI_Point> points{{0, 0, 0}, {9, 9, 0}};
    for (const Variant& variant : all_variants) {
        SCOPED_TRACE(variant);
        Canvas canvas(variant, 1, 1);
        // A nonzero index makes a marker drawn here by mistake visible in the mapped variants too,
        // where the last check expects 0.
        canvas.colors().color_index = 1;
        canvas.state.unique().marker.unique().symbol = 3;
        Host_Spy host;
        mark(canvas, points);
        ASSERT_EQ(host.requests.size(), 1);
        EXPECT_EQ(host.requests[0].slot, slot::draw_2di_polymarker.number);
        EXPECT_EQ(host.requests[0].count, 2);
        // The same address shows that the points are passed on as they came, and the count of 2
        // that the one outside the canvas was not dropped.
        EXPECT_EQ(host.requests[0].points, points.data());
        EXPECT_EQ(canvas.pixel(0, 0), 0);
    }
}

} // namespace
} // namespace testing_support
