// The actions for polylines that may cross the clip rectangle: who draws which request.
#pragma once

#include "lines_2di/clip_walk.h"

namespace zbuffer {

// Each redirect returns at once, and a call with a simpler variant runs the tests again from the
// top. Only thin, solid lines reach the clip walk.
template <Variant variant, Shading shading>
void draw_2di_polyline(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                       const Request<shading>& polyline) {
    // This precedes can_draw, so the renderer is asked about the variant that will really be
    // drawn.
    if (is_blending(variant) && is_opaque_single(polyline))
        return draw_2di_polyline<without_blending(variant)>(renderer, rendition, polyline);
    if (!renderer.can_draw(variant) || !polyline.has_points(2)) return;
    if (is_wide_or_patterned(rendition))
        return hand_over(by_shading<shading>(KD_Standard_Draw_2DI_Polyline,
                                             KD_Standard_Draw_2DI_Colorized_Polyline,
                                             KD_Standard_Draw_2DI_Gouraud_Polyline),
                         renderer, rendition, polyline);
    if (depth_is_off(variant, rendition))
        return draw_2di_polyline<without_depth(variant)>(renderer, rendition, polyline);

    // The mask is looked at only where a masked row exists. A mapped Gouraud polyline has none, so
    // it takes the unmasked walk even while a mask is active.
    if constexpr (has_row(clipped_line_rules, {variant, shading, masked}))
        if (mask_active(renderer, rendition))
            return Clip_Walk<variant, masked, shading>(renderer, rendition, polyline).draw();
    Clip_Walk<variant, unmasked, shading>(renderer, rendition, polyline).draw();
}

} // namespace zbuffer
