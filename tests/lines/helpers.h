// One polyline, drawn through any of the nine line slots.
#pragma once

#include "tests/support/canvas.h"

#include <gtest/gtest.h>

namespace testing_support {

enum Kind { plain, colorized, gouraud };
inline constexpr Kind all_kinds[] = {plain, colorized, gouraud};

inline std::ostream& operator<<(std::ostream& out, Kind kind) {
    return out << (kind == plain ? "plain" : kind == colorized ? "colorized" : "gouraud");
}

using Picture = Canvas::Picture;
using Values = std::vector<std::uint32_t>;

inline constexpr std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;

// The three slots that take points of one sort.
template <typename Point>
struct Line_Slots {
    slot::Plain<Point> plain;
    slot::Colorized<Point> colorized;
    slot::Gouraud<Point> gouraud;
};

inline constexpr Line_Slots<KT_DCI_Point> inside{
    slot::draw_dci_polyline, slot::draw_dci_colorized_polyline, slot::draw_dci_gouraud_polyline};
inline constexpr Line_Slots<KT_DCI_Point> clipped{
    slot::draw_2di_polyline, slot::draw_2di_colorized_polyline, slot::draw_2di_gouraud_polyline};
inline constexpr Line_Slots<KT_Point_D> preclipped{slot::draw_preclipped_polyline,
                                                   slot::draw_preclipped_colorized_polyline,
                                                   slot::draw_preclipped_gouraud_polyline};

// The arguments as they are, whether or not they make sense.
template <typename Point>
void call(Canvas& canvas, const Line_Slots<Point>& slots, Kind kind, int count,
          const std::type_identity_t<Point>* points, const KT_RGB32* colors, bool single = false) {
    if (kind == plain) canvas.draw(slots.plain, count, points);
    if (kind == colorized) canvas.draw(slots.colorized, count, points, colors, single);
    if (kind == gouraud) canvas.draw(slots.gouraud, count, points, colors);
}

// A plain line takes the first word as its colour and as its index. The last word is repeated to
// give exactly as many colours as the slot may read, so that a sanitizer sees one read too many.
template <typename Point>
void draw(Canvas& canvas, const Line_Slots<Point>& slots, Kind kind,
          const std::vector<std::type_identity_t<Point>>& points, const Values& words = {white},
          bool single = false) {
    if (kind == plain) {
        canvas.colors().color = argb(words[0]);
        canvas.colors().color_index = static_cast<int>(words[0]);
    }
    std::vector<KT_RGB32> colors(kind == gouraud ? points.size() : single ? 1 : points.size() - 1);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = argb(words[std::min(i, words.size() - 1)]);
    call(canvas, slots, kind, static_cast<int>(points.size()), points.data(), colors.data(),
         single);
}

inline void enable_tiling(Canvas& canvas) {
    canvas.set_option("Enable Tiling", true);
    canvas.establish();
}

inline void use_cube(Canvas& canvas, const KT_Color_Cube& cube) {
    const KT_RGB32 colors[] = {argb(black), argb(white)};
    canvas.data().requested_renderer_options.set_palette(standin::make_palette(colors, cube));
    canvas.establish();
}

// One colour channel of every pixel, bottom row first.
inline Values reds(const Canvas& canvas) {
    Values values = canvas.snapshot().colors;
    for (std::uint32_t& value : values) value = argb(value).red;
    return values;
}

} // namespace testing_support
