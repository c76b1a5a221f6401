// Images: where their pixels land, their depths, and which rule stores them.
#include "tests/core/helpers.h"

namespace testing_support {
namespace {

TEST(Images, RunDownwardsFromTheTopLeftCornerWhateverTheClipRectangle) {
    for (const Variant& variant : all_variants) {
        Canvas canvas(variant, 5, 4, {100, -7});
        // The clip rectangle is the window's bottom left pixel alone. The image lies outside it
        // and must appear all the same.
        canvas.window().clip_rect = {100, 100, -7, -7};
        // These small words have an alpha of 0, which the blending variants would otherwise treat
        // as invisible.
        canvas.misc().advanced_options.flags = KT_Advanced_Options::ignore_image_alpha;
        // Rows are four pixels apart but only three wide, so the 9 is skipped. The last row ends
        // with its last visible pixel, so nothing beyond the seventh value may be read.
        draw_image(canvas, {101, -4, 0}, {103, -5, 0}, 4, {1, 2, 3, 9, 3, 1, 2});
        EXPECT_EQ(canvas.picture({{1, 'a'}, {2, 'b'}, {3, 'c'}}),
                  (Picture{".abc.", ".cab.", ".....", "....."}))
            << variant;
    }
}

TEST(Images, EveryRowStepsItsDepthFromTheStart) {
    for (const Variant& variant : {rgb_z, rgb_blend_z, mapped_z}) {
        Canvas canvas(variant, 3, 2);
        // A depth of 17 separates the three columns: 20 fails, 16.67 rounds to 17 and passes
        // because equal depths do, and 13 passes. The second row must give the same again and not
        // carry on from the first.
        canvas.fill(0, 17);
        draw_image(canvas, {0, 1, 20}, {2, 0, 10}, 3, Values(6, 0xFF000001));
        // The step is -10 / 3, so the end depth lies one pixel beyond the row: 20, 17, 13.
        EXPECT_EQ(canvas.picture(), (Picture{".##", ".##"})) << variant;
        EXPECT_EQ(canvas.snapshot().depths, (Values{17, 17, 13, 17, 17, 13})) << variant;
    }
}

TEST(Images, TheMaskFollowsRowsAndColumnsAcrossItsBytes) {
    for (const Variant& variant : all_variants) {
        Canvas canvas(variant, 19, 4, {5, 2});
        // Counted from the window's left edge, columns 7 to 16 show, which are the last bit of the
        // mask's first byte to the first bit of its third. The image starts at column 3, so its
        // own columns do not line up with the mask's.
        canvas.mask_all_but({12, 21, 3, 4});
        draw_image(canvas, {8, 5, 0}, {23, 2, 0}, 16, Values(64, 0xFF000001));
        EXPECT_EQ(canvas.picture(), (Picture{"...................", ".......##########..",
                                             ".......##########..", "..................."}))
            << variant;
    }
}

TEST(Images, EachVariantFollowsItsOwnRules) {
    // An image of one pixel at depth 50, over this pixel at depth 100. The mask lets it through.
    constexpr std::uint32_t stored = 0x0F0F0F0F;
    // The alpha of 0x80 is 128 of 255, so a channel of 60 over one of 15 gives (60 * 128 + 15 *
    // 127) / 255 = 37, or 0x25.
    constexpr std::uint32_t clear = 0x003C3C3C, half = 0x803C3C3C, blended = 0xFF252525;
    // The expected depth tells whether the image stored its own 50 or left the 100. Rows with
    // write_off still expect 50, so images do not heed that setting. A mask makes the blending
    // variants drop a clear pixel even under ignore_alpha.
    const struct {
        Variant variant;
        unsigned states;
        std::uint32_t source, color, depth;
    } cases[] = {
        {rgb, merging, half, half, 0},
        {rgb, masked, clear, clear, 0},
        {rgb, transparency, half, blended, 0},
        {rgb, transparency | masked, half, blended, 0},
        {rgb_blend, merging, half, blended, 0},
        {rgb_blend, plain, clear, stored, 0},
        {rgb_blend, ignore_alpha, clear, clear, 0},
        {rgb_blend, ignore_alpha | masked, clear, stored, 0},
        {mapped, merging, 7, 7, 0},
        {rgb_z, test_greater | write_off, clear, clear, 50},
        {rgb_z, masked, half, half, 50},
        {rgb_z, transparency, half, blended, 50},
        {rgb_z, depth_off | masked, half, half, 100},
        {rgb_blend_z, test_greater | write_off, half, blended, 50},
        {rgb_blend_z, plain, clear, stored, 100},
        {rgb_blend_z, ignore_alpha, clear, clear, 50},
        {rgb_blend_z, ignore_alpha | masked, clear, stored, 100},
        {rgb_blend_z, depth_off, half, blended, 100},
        // Here the mask is asked first, so disabling depth has no effect.
        {rgb_blend_z, depth_off | masked, half, blended, 50},
        {rgb_z, transparency | depth_off | masked, half, blended, 50},
        {mapped_z, test_greater | write_off, 7, 7, 50},
        {mapped_z, depth_off | masked, 7, 7, 100},
    };
    for (const auto& [variant, states, source, color, depth] : cases) {
        SCOPED_TRACE(testing::Message() << variant << " " << states);
        Canvas canvas(variant, 1, 1);
        enter(canvas, states);
        canvas.fill(stored, 100);
        // In a row of one pixel only the start's depth counts, so the end's 90 must never show.
        draw_image(canvas, {0, 0, 50}, {0, 0, 90}, 1, {source});
        EXPECT_EQ(canvas.pixel(0, 0), color);
        // The table gives 0 for variants without a depth buffer, and none is read for them.
        EXPECT_EQ(variant.depth ? canvas.depth(0, 0) : 0, depth);
    }
}

} // namespace
} // namespace testing_support
