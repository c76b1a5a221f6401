// Single pixels, and polymarkers of one pixel a point.
#pragma once

#include "core/pixel_writer.h"
#include "core/rendition_state.h"
#include "core/request.h"

namespace zbuffer {

// Draws single pixels by a table that gives each variant its colour source, depth rule and store.
// A request first drops its depth variant if depth is off, then takes its colour from the caller
// or the rendition, and so becomes a compile-time `Path`. The row of that path fixes the writer's
// type, which leaves the mask and merge control to be settled at run time. A polymarker sends its
// points down the same way, unless its symbol is one for the host.
struct Pixel_Rule {
    Path path; // plain: the rendition's colour; colorized: one that the caller gives
    Source source;
    Depth depth;
    Store store;
    Merge merge;
};

// clang-format off
inline constexpr Pixel_Rule pixel_rules[] = {
    // variant     shading    masking    source          depth         store    merge
    {{rgb,         colorized, either},   flat,           no_depth,     replace, merges},
    {{rgb_blend,   colorized, either},   flat,           no_depth,     blend,   merges},
    {{mapped,      plain,     either},   flat,           no_depth,     replace, merges},
    {{mapped,      colorized, either},   four_candidate, no_depth,     replace, never},
    {{rgb_z,       colorized, unmasked}, flat,           test_by_mode, replace, never},
    {{rgb_blend_z, colorized, unmasked}, flat,           test_by_mode, blend,   never},
    {{mapped_z,    plain,     unmasked}, flat,           fixed_test,   replace, never},
    {{mapped_z,    colorized, unmasked}, four_candidate, fixed_test,   replace, never},
};
// clang-format on

template <Path path>
void write_dci_pixel(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const KT_DCI_Point& point, KT_RGB32 color) {
    static constexpr Pixel_Rule rule = row_of(pixel_rules, path);
    // Callers start with `unmasked`, and a row marked `either` moves to the masked path here. That
    // instantiation fails the outer test, so the recursion is one level deep.
    if constexpr (path.masking == unmasked && rule.path.masking == either)
        if (mask_active(renderer, rendition))
            return write_dci_pixel<Path{path.variant, path.shading, masked}>(renderer, rendition,
                                                                             point, color);
    // The writer checks no bounds, so a point outside the window has to stop here, before its
    // offsets are computed.
    if (!renderer.can_draw(path.variant) || !contains(renderer.window_rect(), point)) return;

    const auto write = [&](const auto& writer) {
        // With the window's origin at x = 100, a point at x = 130 lands in column 30 of the
        // buffer.
        const Pixel_Cursor at =
            writer.cursor(point.x - renderer.window_origin.x, point.y - renderer.window_origin.y);
        const Word threshold = *renderer.dither.at(writer.pixel(at), at.row);
        // Just the low 16 bits of z count: 65537 is tested and stored as 1.
        writer.write_pixel(at, point.z & 0xFFFF,
                           Flat_Color<rule.source>(renderer.color_cube, color).at(threshold));
    };
    constexpr Write_Rule own = write_rule(path, rule.depth, rule.store);
    // Rows marked `never` do not even instantiate a merging writer.
    if constexpr (rule.merge == merges)
        if (merge_control_on(renderer, rendition))
            return write(Pixel_Writer<own.merging()>(renderer));
    write(Pixel_Writer<own>(renderer));
}

struct Pixel_Request {
    const KT_DCI_Point* point;
    const KT_RGB32* color; // null for the rendition's
};

template <Variant variant>
void draw_dci_pixel(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                    const Pixel_Request& pixel) {
    if (depth_is_off(variant, rendition))
        return draw_dci_pixel<without_depth(variant)>(renderer, rendition, pixel);
    if (!pixel.point) return;
    // On a mapped variant a caller's colour is dithered into the colour cube, while the
    // rendition's, below, is a palette index and is stored as it is. The other variants have no
    // plain row, so both kinds of colour use the colorized one.
    if (pixel.color)
        return write_dci_pixel<Path{variant, colorized, unmasked}>(renderer, rendition,
                                                                   *pixel.point, *pixel.color);
    write_dci_pixel<Path{variant, is_mapped(variant) ? plain : colorized, unmasked}>(
        renderer, rendition, *pixel.point, drawing_color(variant, rendition));
}

template <Variant variant>
void draw_2di_polymarker(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                         const Request<plain>& markers) {
    if (is_blending(variant) && rendition->color->color.alpha == 255)
        return draw_2di_polymarker<without_blending(variant)>(renderer, rendition, markers);
    if (depth_is_off(variant, rendition))
        return draw_2di_polymarker<without_depth(variant)>(renderer, rendition, markers);
    // This is decided before any point is drawn, so the host gets the whole list or nothing of it.
    if (rendition->marker->symbol != 0)
        return hand_over(KD_Standard_Draw_2DI_Polymarker, renderer, rendition, markers);
    if (!markers.has_points(1)) return;
    for (const KT_DCI_Point& point : markers.point_list())
        if (contains(rendition->window->clip_rect, point))
            draw_dci_pixel<variant>(renderer, rendition, {&point, nullptr});
}

} // namespace zbuffer
