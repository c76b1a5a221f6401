// The actions for untextured strips that may cross the clip rectangle: who draws which request.
#pragma once

#include "triangles_2d/crossing_triangle.h"
#include "triangles_2d/far_points.h"
#include "triangles_2d/strip_walk.h"
#include "triangles_dci/actions.h"

namespace zbuffer {

// The blending Gouraud strips have no masked walk. They ask for the mask only when they cross, and
// leave it to the action that draws their runs to ask again.
constexpr bool asks_late_for_mask(Variant variant, Shading shading) {
    return variant == rgb_blend && shading == gouraud;
}

// Sorts a strip against the visible rectangle. One that lies beyond a single side is dropped, and
// one wholly inside goes to the DCI action in one piece. Otherwise the walk sends the runs of
// inside triangles to draw_run and clips the crossing ones here, one by one.
template <Variant variant, Masking masking, Shading shading>
void walk_strip(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                const Request<shading>& strip) {
    const KT_Int_Rectangle visible = renderer.visible_rect(rendition);
    if (!strip.has_points(3) || is_empty(visible)) return;
    const auto draw_run = [&](int first, int count) {
        if constexpr (masking == masked)
            draw_masked_dci_polytriangle<variant>(renderer, rendition, strip.part(first, count));
        else
            draw_dci_polytriangle<variant>(renderer, rendition, strip.part(first, count));
    };

    const Strip_Walk outcodes(visible, strip.count, strip.points);
    if (outcodes.all_beyond_one_side()) return;
    if (outcodes.all_inside()) {
        // This one case goes through the DCI slot instead of straight to our function, so whatever
        // action the slot holds receives the strip.
        if constexpr (variant == rgb_z && masking == unmasked)
            return hand_over(by_shading<shading>(slot::draw_dci_polytriangle,
                                                 slot::draw_dci_colorized_polytriangle,
                                                 slot::draw_dci_gouraud_polytriangle),
                             renderer, rendition, strip);
        return draw_run(0, strip.count);
    }

    // Asked once for the whole strip, and only for the combination that has no masked walk.
    const bool masked_late =
        asks_late_for_mask(variant, shading) && mask_active(renderer, rendition);
    Triangle_Span_State state(renderer, rendition, visible);
    choose_fill(state.pattern, variant, rendition);
    // This ends the walk before it starts, so the inside runs are not drawn either.
    if (state.pattern.fill == Fill::nothing) return;
    const KT_RGB32 own = drawing_color(variant, rendition);
    outcodes.walk(draw_run, [&](int k) {
        // A plain strip has no colours of its own, so every triangle points at the one drawing
        // colour, which must outlive the walk.
        const KT_RGB32* colors = shading == plain ? &own : strip.colors_at(k);
        // The masked path is instantiated here for this combination alone; elsewhere the walk's
        // own masking decides.
        if constexpr (asks_late_for_mask(variant, shading))
            if (masked_late)
                return rasterize_clipped_triangle<Path{variant, shading, masked}>(
                    state, rendition, strip.points + k, colors, strip.shaded);
        rasterize_clipped_triangle<Path{variant, shading, masking}>(
            state, rendition, strip.points + k, colors, strip.shaded);
    });
}

// Each test either hands the strip to another action or calls this one again with a changed
// variant or shading, which then runs through the tests from the top. A plain rgb_z strip with
// depth off, for example, becomes a colorized rgb_z strip, then a colorized rgb one.
template <Variant variant, Shading shading>
void draw_2di_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                           const Request<shading>& strip) {
    if constexpr (shading == plain && !is_mapped(variant)) {
        // A colorized strip, for the host too, and the only opaque one to merge where it crosses.
        const KT_RGB32 color = rendition->color->color;
        // The blending action does the merging, so the colour is made opaque to arrive there at
        // full strength. Only a strip that comes in plain meets this test.
        if (variant == rgb && merge_control_on(renderer, rendition))
            return draw_2di_polytriangle<rgb_blend>(renderer, rendition,
                                                    strip.in_one_color(made_opaque(color)));
        draw_2di_polytriangle<variant>(renderer, rendition, strip.in_one_color(color));
    } else {
        if (wants_edges_only(variant, rendition))
            return draw_dci_strip_edges(renderer, rendition, strip.count, strip.points);
        if (wants_blending(variant, rendition))
            return draw_2di_polytriangle<with_blending(variant)>(renderer, rendition, strip);
        if (has_host_pattern(rendition))
            return hand_over(by_shading<shading>(KD_Standard_Draw_2DI_Polytriangle,
                                                 KD_Standard_Draw_2DI_Colorized_Polytriangle,
                                                 KD_Standard_Draw_2DI_Gouraud_Polytriangle),
                             renderer, rendition, strip);
        // Edges, blending and the host's patterns are dealt with before this, so those strips
        // leave without these two checks.
        if (!renderer.can_draw(variant) || strip.count < 2) return;
        if (depth_is_off(variant, rendition))
            return draw_2di_polytriangle<without_depth(variant)>(renderer, rendition, strip);
        // A masked walk is instantiated only where the table has a row for it. The other
        // combinations take the unmasked walk, even while a mask is active.
        if constexpr (has_row(crossing_fill_rules, {variant, shading, masked}) &&
                      !asks_late_for_mask(variant, shading))
            if (mask_active(renderer, rendition))
                return walk_strip<variant, masked>(renderer, rendition, strip);
        walk_strip<variant, unmasked>(renderer, rendition, strip);
    }
}

// The tests made here come before those of the 2DI action, which are made on the rounded strip.
// Edges only is the first of them, and needs the float points.
template <Variant variant, Shading shading>
void draw_2d_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          const Request<shading, KT_Point>& strip) {
    // The colour is put in before the points are rounded, so the 2DI action receives a colorized
    // strip and does not come to its merge test.
    if constexpr (shading == plain && !is_mapped(variant))
        return draw_2d_polytriangle<variant>(renderer, rendition,
                                             strip.in_one_color(KT_RGB32(rendition->color->color)));
    if (has_host_pattern(rendition))
        return hand_over(by_shading<shading>(KD_Standard_Draw_2D_Polytriangle,
                                             KD_Standard_Draw_2D_Colorized_Polytriangle,
                                             KD_Standard_Draw_2D_Gouraud_Polytriangle),
                         renderer, rendition, strip);
    if (!renderer.can_draw(variant)) return;
    // Depth is taken off before the edges are considered, so that question is put to the variant
    // that will really draw.
    if (depth_is_off(variant, rendition))
        return draw_2d_polytriangle<without_depth(variant)>(renderer, rendition, strip);
    if (wants_edges_only(variant, rendition))
        return draw_2d_strip_edges(renderer, rendition, strip.count, strip.points);
    // The rounded strip goes to the 2DI action by a direct call, not through its slot, and keeps
    // the variant settled here.
    with_points_in_reach<variant>(renderer, rendition, strip, [&](const Request<shading>& rounded) {
        draw_2di_polytriangle<variant>(renderer, rendition, rounded);
    });
}

} // namespace zbuffer
