// The actions on whole areas: showing, filling, clearing and reading back.
#include "tests/core/helpers.h"

#include <cstring>
#include <numeric>

namespace testing_support {
namespace {

using Format = KT_Image_Format;
using Read_Slot = decltype(slot::get_dci_color_image);

// A window of 4 x 3 at (10, 20), whose colours and depths count from 1 in reading order.
struct Numbered_Canvas : Canvas {
    // Colours and depths get the same numbers: 1 to 4 in the top row at y = 22, 5 to 8 below it,
    // and 9 to 12 at y = 20. The depth image's row length is in bytes, 4 values of 2 bytes each,
    // while draw_image takes pixels.
    explicit Numbered_Canvas(const Variant& variant) : Canvas(variant, 4, 3, {10, 20}) {
        const KT_DCI_Point top_left{10, 22, 0}, bottom_right{13, 20, 0};
        std::array<std::uint16_t, 12> numbers{};
        std::iota(numbers.begin(), numbers.end(), 1);
        draw_image(*this, top_left, bottom_right, 4, {numbers.begin(), numbers.end()});
        draw(slot::draw_dci_depth_image, &top_left, &bottom_right, 8, numbers.data());
    }

    // Because y grows upwards, the top left corner takes ymax and the bottom right one ymin.
    void read(Read_Slot slot, const KT_Int_Rectangle& area, Format format, KT_Shared_Image& out) {
        const KT_DCI_Point top_left{area.xmin, area.ymax, 0}, bottom_right{area.xmax, area.ymin, 0};
        draw(slot, &top_left, &bottom_right, &format, &out);
    }
};

// The values of an image that the renderer made, top row first.
Values contents(const KT_Shared_Image& image) {
    // The pitch divided by the width is the size of a pixel only where rows have no padding. The
    // loop below relies on the same thing when it walks through all rows as one block.
    const int size = image->pitch / image->width;
    Values values(image->width * image->height);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::memcpy(&values[i], image->rows_top_down[0] + i * size, size);
    return values;
}

TEST(Frame, UpdateShowsTheAreaWithItsPlaceCountedFromTheTop) {
    Canvas canvas(rgb, 8, 6, {100, 200});
    std::vector<int> shown;
    canvas.show_image = [&](const standin::Shown_Area& area) {
        EXPECT_EQ(area.image.get(), canvas.color_buffer.get());
        shown = {area.top_left.x,     area.top_left.y, area.bottom_right.x,
                 area.bottom_right.y, area.x,          area.y};
    };
    // The area is columns 1 to 4 and rows 2 to 3, counted from the bottom. On the screen it starts
    // at x = 100 + 1 = 101 and, with a height of 6, at y = 200 + (6 - 1 - 3) = 202.
    canvas.data().update({1, 4, 2, 3});
    EXPECT_EQ(shown, (std::vector{1, 3, 4, 2, 101, 202}));

    // The height is the one that the options hold now, not the one last established.
    canvas.data().current_renderer_options.set_window_size({8, 16});
    // With a height of 16 the same area starts at y = 200 + (16 - 1 - 3) = 212.
    canvas.data().update({1, 4, 2, 3});
    EXPECT_EQ(shown.back(), 212);
}

TEST(Frame, FillReachesTheLastPixelOfALargeWindow) {
    // Neither side is a multiple of 2, so a fill that works in groups of pixels or rows has a
    // remainder to finish.
    Canvas canvas(rgb, 131, 97);
    canvas.colors().window_color = argb(0x40302010);
    canvas.draw(slot::draw_window);
    EXPECT_EQ(std::ranges::count(canvas.snapshot().colors, 0x40302010U), 131 * 97);
}

TEST(Frame, FillAndClearCoverTheClipRectangleInsideTheWindow) {
    // A clip is given as xmin, xmax, ymin, ymax, and the window covers x 10 to 13 and y 20 to 22.
    // In the last row one clip begins just right of the window and the other has xmin above xmax,
    // so neither may touch a pixel.
    const struct {
        KT_Int_Rectangle clip;
        Picture expected;
    } cases[] = {
        {{11, 12, 20, 21}, {"....", ".##.", ".##."}}, {{10, 13, 21, 21}, {"....", "####", "...."}},
        {{12, 99, 22, 99}, {"..##", "....", "...."}}, {{-9, 99, -9, 99}, {"####", "####", "####"}},
        {{14, 99, 20, 22}, {"....", "....", "...."}}, {{12, 11, 20, 22}, {"....", "....", "...."}},
    };
    for (const Variant& variant : {rgb_blend_z, mapped_z}) {
        Canvas canvas(variant, 4, 3, {10, 20});
        enter(canvas, masked | merging | depth_off | write_off); // none of which applies
        canvas.colors().window_color = argb(0x40302010);
        // Only the low byte fits a mapped buffer, so 0x110 has to arrive as 0x10.
        canvas.colors().window_index = 0x110;
        for (const auto& [clip, expected] : cases) {
            // The canvas serves all cases in turn, so the colours and depths of the case before
            // must be wiped first.
            canvas.fill(0, 0);
            canvas.window().clip_rect = clip;
            canvas.draw(slot::draw_window);
            canvas.draw(slot::clear_z_buffer);
            EXPECT_EQ(canvas.picture(), expected) << variant;
            const auto [colors, depths] = canvas.snapshot();
            for (std::size_t i = 0; i < colors.size(); ++i) {
                // Depth is 0xFFFF exactly where the colour was filled and still 0 elsewhere, so
                // both actions covered the same pixels.
                EXPECT_EQ(depths[i], colors[i] ? 0xFFFF : 0);
                EXPECT_TRUE(colors[i] == 0 || colors[i] == (variant.mapped ? 0x10 : 0x40302010));
            }
        }
    }
}

TEST(Frame, APatternedWindowGoesToTheHostUnclamped) {
    struct : standin::Observer {
        bool span_rectangle(const KT_Int_Rectangle& area) override {
            bounds = {area.xmin, area.xmax, area.ymin, area.ymax};
            return true;
        }
        std::vector<int> bounds;
    } host;
    Canvas canvas(rgb, 2, 1, {10, 20});
    canvas.face().pattern = 63;
    // The rectangle reaches past the window on every side, and the observer must receive these
    // four numbers unchanged. The renderer paints nothing itself, so the picture stays empty.
    canvas.window().clip_rect = {9, 15, 18, 21};
    canvas.draw(slot::draw_window);
    EXPECT_EQ(host.bounds, (std::vector{9, 15, 18, 21}));
    EXPECT_EQ(canvas.picture(), Picture{".."});
}

TEST(Frame, ADepthImageIsCopiedWithoutATestAndHasAtLeastOneRow) {
    Canvas canvas(rgb_z, 3, 3, {10, 20});
    // At depth 0 an ordinary test, which lets smaller depths win, would reject every value written
    // below.
    canvas.fill(0, 0);
    // Rows are 6 bytes, or three values, apart. The first image is two pixels wide and skips the
    // 99; the second is three wide and stores it.
    const std::uint16_t depths[] = {1, 2, 99, 3, 4};
    const KT_DCI_Point corners[] = {{11, 22, 0}, {12, 21, 0}, {10, 20, 0}};
    canvas.draw(slot::draw_dci_depth_image, &corners[0], &corners[1], 6, depths);
    // The end lies above the start, which would make the number of rows zero or less. One row is
    // still written, at the start's y = 20, and it comes first in the snapshot, whose rows run
    // from the bottom up.
    canvas.draw(slot::draw_dci_depth_image, &corners[2], &corners[1], 6, depths); // upside down
    EXPECT_EQ(canvas.snapshot().depths, (Values{1, 2, 99, 0, 3, 4, 0, 1, 2}));
}

TEST(Frame, AReadBackGivesTheBuffersOwnFormatAndReusesAFittingOutput) {
    const struct {
        Variant variant;
        Read_Slot slot;
        Format own, other;
    } cases[] = {
        {rgb, slot::get_dci_color_image, Format::rgb32, Format::index8},
        {mapped, slot::get_dci_color_image, Format::index8, Format::rgb32},
        {mapped_z, slot::get_dci_depth_image, Format::depth16, Format::index8},
    };
    for (const auto& [variant, slot, own, other] : cases) {
        SCOPED_TRACE(variant);
        Numbered_Canvas canvas(variant);
        // The output has the right size but the wrong format, so the first read has to replace it.
        KT_Shared_Image out = standin::make_image(3, 2, other);
        canvas.read(slot, {11, 13, 20, 21}, Format::native, out);
        EXPECT_EQ(out->format, own);
        EXPECT_EQ(contents(out), (Values{6, 7, 8, 10, 11, 12}));

        // This second holder shows whether the next read, of the same size and format, writes into
        // the same image: its contents then change from 6, 7, 8, ... to 1, 2, 3, ...
        const KT_Shared_Image first = out;
        canvas.read(slot, {10, 12, 21, 22}, own, out);
        EXPECT_EQ(contents(first), (Values{1, 2, 3, 5, 6, 7}));
        canvas.read(slot, {10, 12, 22, 22}, own, out);
        EXPECT_EQ(contents(out), (Values{1, 2, 3}));
        // A format that is neither native nor the buffer's own cannot be delivered, and the output
        // is left empty rather than stale.
        canvas.read(slot, {10, 12, 22, 22}, other, out);
        EXPECT_FALSE(out);
    }
}

TEST(Frame, AReadBackOrADepthImageNeedsNoRendition) {
    const Numbered_Canvas canvas(rgb_z);
    const KT_DCI_Point left{11, 21, 0}, right{12, 21, 0};
    const Format format = Format::native;
    for (const Read_Slot slot : {slot::get_dci_color_image, slot::get_dci_depth_image}) {
        KT_Shared_Image out = standin::make_image(2, 1, Format::rgb32);
        // The null stands where the rendition would go, so these actions must do without one.
        canvas.data().call(slot, nullptr, &left, &right, &format, &out);
        EXPECT_EQ(contents(out), (Values{6, 7}));
    }
    const std::uint16_t depths[] = {70, 71};
    canvas.data().call(slot::draw_dci_depth_image, nullptr, &left, &right, 4, depths);
    EXPECT_EQ(canvas.depth(1, 1), 70U);
    EXPECT_EQ(canvas.depth(2, 1), 71U);
}

TEST(Frame, TheVisiblePartOfAReadBackMovesToTheCornerUnlessTheOutputMirrorsTheBuffer) {
    Numbered_Canvas canvas(rgb);
    KT_Shared_Image out;
    // The area reaches one column left of the window and one row above it. The four pixels inside,
    // 1, 2, 5 and 6, move to the output's top left corner and the rest of its 3 x 3 pixels are 0.
    canvas.read(slot::get_dci_color_image, {9, 11, 21, 23}, Format::rgb32, out);
    EXPECT_EQ(contents(out), (Values{1, 2, 0, 5, 6, 0, 0, 0, 0}));

    // With this flag set the output takes the window's 4 x 3 pixels, and each read stores its
    // pixels at their own place. The first read brings 7, 8, 11 and 12, and the second adds the 1
    // without erasing them.
    out.get()->full_buffer = true;
    canvas.read(slot::get_dci_color_image, {12, 15, 18, 21}, Format::rgb32, out);
    canvas.read(slot::get_dci_color_image, {10, 10, 22, 22}, Format::rgb32, out);
    EXPECT_EQ(contents(out), (Values{1, 0, 0, 0, 0, 0, 7, 8, 0, 0, 11, 12}));
}

} // namespace
} // namespace testing_support
