// What the tests of the core share: short names, and the smallest requests.
#pragma once

#include "tests/support/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

using Picture = Canvas::Picture;
using Values = std::vector<std::uint32_t>;

// The value of an option in one of a renderer's tables.
template <typename Value>
Value option(KT_Option_Table& table, const KT_String& name) {
    return *static_cast<const Value*>(table.find(name)->value->datum);
}

inline KT_Holder<KT_Counted> mask_cache_of(const Canvas& canvas) {
    return KT_Holder(
        static_cast<KT_Counted*>(option<void*>(canvas.data().current_option_table, "Mask Cache")));
}

// Draws one pixel in the rendition's colour, or in a colour of its own.
inline void plot(Canvas& canvas, const KT_DCI_Point& point) {
    canvas.draw(slot::draw_dci_pixel, &point, nullptr);
}

inline void plot(Canvas& canvas, const KT_DCI_Point& point, std::uint32_t word) {
    const KT_RGB32 color = argb(word);
    canvas.draw(slot::draw_dci_pixel, &point, &color);
}

inline void mark(Canvas& canvas, const std::vector<KT_DCI_Point>& points) {
    canvas.draw(slot::draw_2di_polymarker, static_cast<int>(points.size()), points.data());
}

// Draws `words`, top row first, through the image slot that suits the colour buffer.
inline void draw_image(Canvas& canvas, const KT_DCI_Point& start, const KT_DCI_Point& end,
                       int row_length, const Values& words) {
    std::vector<KT_RGB32> colors;
    std::vector<std::uint8_t> indices;
    for (const std::uint32_t word : words) {
        colors.push_back(argb(word));
        indices.push_back(static_cast<std::uint8_t>(word));
    }
    if (canvas.color_buffer->format == KT_Image_Format::index8)
        canvas.draw(slot::draw_dci_index8_image, &start, &end, row_length, indices.data());
    else
        canvas.draw(slot::draw_dci_rgb32_image, &start, &end, 4 * row_length, colors.data(), 0,
                    nullptr);
}

// The states that decide who draws, to be or-ed together in a table's row.
enum State : unsigned {
    plain = 0,
    depth_off = 1,
    masked = 2, // only column 0 shows
    merging = 4,
    transparency = 8,
    ignore_alpha = 16,
    test_greater = 32,
    write_off = 64,
};

inline void enter(Canvas& canvas, unsigned states) {
    if (states & masked) canvas.mask_all_but({0, 0, 0, 0});
    canvas.window().depth_enable = !(states & depth_off);
    canvas.misc().merge_mode = states & merging ? Misc_Record::merge_control : 0;
    canvas.misc().advanced_options.flags =
        (states & transparency ? KT_Advanced_Options::transparency : 0) |
        (states & ignore_alpha ? KT_Advanced_Options::ignore_image_alpha : 0);
    if (states & test_greater) canvas.set_depth_test(5);
    if (states & write_off) canvas.set_depth_write(false);
}

} // namespace testing_support
