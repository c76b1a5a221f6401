// What the tests of triangles share: a strip that any slot can draw, and the states it meets.
#pragma once

#include "tests/support/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

using Picture = Canvas::Picture;
using Words = std::vector<std::uint32_t>;
using Points = std::vector<KT_DCI_Point>;

// Both in the order of their slots.
enum Shading { plain, colorized, gouraud };
enum Point_Kind { as_2d, as_dc, as_2di, as_dci, as_preclipped };

inline constexpr Shading all_shadings[] = {plain, colorized, gouraud};
inline constexpr Point_Kind all_point_kinds[] = {as_2d, as_dc, as_2di, as_dci, as_preclipped};

constexpr std::size_t slot_number(Shading shading, Point_Kind kind) {
    constexpr std::size_t first[] = {slot::draw_2d_polytriangle.number,
                                     slot::draw_2d_colorized_polytriangle.number,
                                     slot::draw_2d_gouraud_polytriangle.number};
    return first[shading] + kind;
}

struct Strip {
    Shading shading;
    Points points;
    Words colors; // a plain strip makes the first the rendition's colour and index
    bool single = false;
};

// A triangle for a window of 8 x 8.
inline const Points corners = {{0, 0, 100}, {7, 0, 100}, {0, 7, 100}};
inline const Words greys = {0xFF646464, 0xFF808080, 0xFFC0C0C0};

// Passes the arguments on as they are, good or bad.
template <typename Point>
void call(Canvas& canvas, Shading shading, Point_Kind kind, int count, const Point* points,
          const KT_RGB32* colors, bool single = false) {
    const std::size_t number = slot_number(shading, kind);
    if (shading == plain) return canvas.draw(slot::Plain<Point>{number}, count, points);
    if (shading == gouraud) return canvas.draw(slot::Gouraud<Point>{number}, count, points, colors);
    canvas.draw(slot::Colorized<Point>{number}, count, points, colors, single);
}

// Calls `use` with the points in the type that the slots of this kind take.
template <typename Use>
void convert(const Points& points, Point_Kind kind, Use use) {
    const auto as = [&]<typename Point>(std::vector<Point> converted) {
        using Number = decltype(Point::x);
        converted.reserve(points.size());
        for (const auto& [x, y, z] : points) converted.push_back({Number(x), Number(y), Number(z)});
        use(converted.data());
    };
    if (kind == as_preclipped) return as(std::vector<KT_Point_D>());
    if (kind == as_2d || kind == as_dc) return as(std::vector<KT_Point>());
    use(points.data());
}

inline void draw(Canvas& canvas, Point_Kind kind, const Strip& strip) {
    std::vector<KT_RGB32> colors(strip.colors.size());
    std::transform(strip.colors.begin(), strip.colors.end(), colors.begin(), argb);
    if (strip.shading == plain) {
        canvas.colors().color = colors[0];
        canvas.colors().color_index = colors[0].blue;
    }
    convert(strip.points, kind, [&](const auto* points) {
        call(canvas, strip.shading, kind, static_cast<int>(strip.points.size()), points,
             colors.data(), strip.single);
    });
}

// To be or-ed together in a table's row.
enum State : unsigned {
    usual = 0,
    depth_off = 1 << 0,
    merging = 1 << 1,
    transparency = 1 << 2,
    edges_only = 1 << 3,
    patterned = 1 << 4,    // a pattern of nothing but fill bits
    contrasting = 1 << 5,  // an opaque pattern of nothing but background bits
    host_pattern = 1 << 6, // one that only the host can draw
};

inline void enter(Canvas& canvas, unsigned states) {
    static constexpr std::uint8_t fill_bit = 0;
    static constexpr User_Pattern all_fill{&fill_bit, 1, 1, 1};
    canvas.window().depth_enable = !(states & depth_off);
    canvas.face().user_pattern = &all_fill;
    canvas.face().pattern = states & host_pattern                ? Face_Record::user + 1
                            : states & (patterned | contrasting) ? Face_Record::user
                                                                 : Face_Record::solid;
    Misc_Record& misc = canvas.misc();
    misc.pattern_flags = states & contrasting ? misc.opaque_pattern | misc.invert_pattern : 0;
    misc.merge_mode = states & merging ? misc.merge_control : 0;
    misc.advanced_options = {};
    if (states & transparency) misc.advanced_options.flags |= KT_Advanced_Options::transparency;
    if (states & edges_only) misc.advanced_options.flags |= KT_Advanced_Options::edges_only;
}

inline Canvas& with_tiling(Canvas& canvas) {
    canvas.set_option("Enable Tiling", true);
    canvas.establish();
    return canvas;
}

// The four ways to a triangle's pixels.
struct Path {
    const char* name;
    bool crosses, has_mask;

    // The mask hides nothing. A crossing triangle is cut off above `last_row`.
    void draw(Canvas& canvas, const Strip& strip, int last_row = 3) const {
        if (has_mask && !canvas.window().complex_clip) canvas.mask_all_but(canvas.window().extent);
        if (crosses) canvas.window().clip_rect.ymax = last_row;
        testing_support::draw(canvas, crosses ? as_2di : as_dci, strip);
    }
};

inline constexpr Path inside{"inside", false, false};
inline constexpr Path crossing{"crossing", true, false};
inline constexpr Path masked_inside{"masked inside", false, true};
inline constexpr Path masked_crossing{"masked crossing", true, true};
inline constexpr Path all_paths[] = {inside, crossing, masked_inside, masked_crossing};

constexpr KT_Int_Rectangle widened(const KT_Int_Rectangle& area, int by) {
    return {area.xmin - by, area.xmax + by, area.ymin - by, area.ymax + by};
}

// Clear, opaque and nearly equal colours all come up often.
inline Strip random_strip(Random& random, Shading shading, int count, const KT_Int_Rectangle& in) {
    Strip strip{shading, {}, {}, shading == colorized && random.one_in(3)};
    const int color_count = shading == gouraud                 ? count
                            : shading == plain || strip.single ? 1
                                                               : count - 2;
    for (int i = 0; i < count; ++i) strip.points.push_back(random.point(in));
    for (int i = 0; i < color_count; ++i) {
        std::uint32_t color = random.word();
        if (i > 0 && random.one_in(2)) color = strip.colors.back() ^ (color & 0xFF000107);
        if (random.one_in(3)) color |= 0xFF000000;
        if (random.one_in(6)) color &= 0x00FFFFFF;
        strip.colors.push_back(color);
    }
    return strip;
}

} // namespace testing_support
