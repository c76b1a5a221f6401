// The actions for polylines that lie inside the clip rectangle: who draws which request.
#pragma once

#include "lines_dci/polyline_walk.h"

namespace zbuffer {

// Blending a single opaque colour is the same as storing it.
template <Shading shading>
bool is_opaque_single(const Request<shading>& polyline) {
    // Without colours the answer is no, and an alpha of 254 already keeps the blending.
    return polyline.single && polyline.colors && polyline.colors->alpha == 255;
}

// Declared ahead because the function for the line colour and the definition below call each
// other.
template <Variant variant, Shading shading>
void draw_dci_polyline(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                       const Request<shading>& polyline);

// For a caller that has found the mask active.
template <Variant variant, Shading shading>
void draw_masked_dci_polyline(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                              const Request<shading>& polyline) {
    // Nothing is tested here: the caller must already have dealt with disabled depth, wide or
    // patterned lines and a count below two.
    rasterize_polyline<variant, masked>(renderer, rendition, polyline);
}

// In the RGB variants a plain polyline is a colorized one, for the host too.
template <Variant variant>
void draw_dci_polyline_in_line_color(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                     const Request<plain>& polyline) {
    if (depth_is_off(variant, rendition))
        return draw_dci_polyline_in_line_color<without_depth(variant)>(renderer, rendition,
                                                                       polyline);
    // As a single colour this can pass is_opaque_single, so an rgb_blend line with alpha 255 ends
    // up drawn as rgb. The masked shortcut below skips that test and keeps blending.
    const KT_RGB32 color = rendition->color->color;
    const Request<colorized> colored = polyline.in_one_color(color);
    if (!has_depth(variant) && mask_active(renderer, rendition) && !is_wide_or_patterned(rendition))
        return draw_masked_dci_polyline<variant>(renderer, rendition, colored);
    draw_dci_polyline<variant>(renderer, rendition, colored);
}

// Plain RGB requests come back here as colorized ones, so the detour happens only once.
template <Variant variant, Shading shading>
void draw_dci_polyline(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                       const Request<shading>& polyline) {
    if (!polyline.has_points(2)) return;
    if constexpr (shading == plain && !is_mapped(variant)) {
        draw_dci_polyline_in_line_color<variant>(renderer, rendition, polyline);
    } else {
        // Dropping depth first lets an rgb_blend_z request reach the opaque test as rgb_blend, and
        // from there become rgb. With depth on it stays a blending variant.
        if (depth_is_off(variant, rendition))
            return draw_dci_polyline<without_depth(variant)>(renderer, rendition, polyline);
        if constexpr (variant == rgb_blend)
            if (is_opaque_single(polyline))
                return draw_dci_polyline<rgb>(renderer, rendition, polyline);
        // Decided before the mask is looked at, so a wide or patterned line goes to the host
        // whether or not a mask is active.
        if (is_wide_or_patterned(rendition))
            return hand_over(by_shading<shading>(KD_Standard_Draw_DCI_Polyline,
                                                 KD_Standard_Draw_DCI_Colorized_Polyline,
                                                 KD_Standard_Draw_DCI_Gouraud_Polyline),
                             renderer, rendition, polyline);
        // For a combination without a masked row the mask is not even queried, and the unmasked
        // walk below draws it.
        if constexpr (has_row(dci_line_rules, {variant, shading, masked}))
            if (mask_active(renderer, rendition))
                return draw_masked_dci_polyline<variant>(renderer, rendition, polyline);
        rasterize_polyline<variant, unmasked>(renderer, rendition, polyline);
    }
}

} // namespace zbuffer
