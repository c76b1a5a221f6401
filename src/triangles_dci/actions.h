// The actions for untextured strips that lie inside the clip rectangle: who draws which request.
#pragma once

#include "core/framework/rounding.h"
#include "core/framework/small_buffer.h"
#include "triangles_dci/kernel_choice.h"
#include "triangles_dci/strip_edges.h"

namespace zbuffer {

// Takes a strip of untextured triangles through a chain of tests that ends in a fill kernel, in
// edges or in the host's standard action. Float points are rounded and then join the integer path.
// A test that calls for another variant restarts the chain with that variant, so the later tests
// see the variant that will really draw. What is left is filled triangle by triangle, where a
// near-flat Gouraud triangle goes back into the chain as a strip of three points in one colour.
template <Variant variant, Shading shading>
void draw_dci_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                           const Request<shading>& strip);

// Declared ahead because `rasterize_strip` sends near-flat masked triangles here, while the
// definition further down calls `rasterize_strip` in turn.
template <Variant variant, Shading shading>
void draw_masked_dci_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                  const Request<shading>& strip);

// Of points that break their promise to lie inside, it draws what falls into the window.
template <Variant variant, Masking masking, Shading shading>
void rasterize_strip(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const Request<shading>& strip) {
    // The path is a compile-time constant, so the rule row and its way of pairing colours are
    // looked up without cost for the strip.
    constexpr Path path{variant, shading, masking};
    constexpr Near_Flat_Pairs pairs = row_of(dci_fill_rules, path).near_flat_pairs;
    if (!strip.has_points(3) || !renderer.can_draw(variant)) return;
    Triangle_Span_State state(renderer, rendition, renderer.window_rect());
    // Writes the pattern into the state, which the choice of kernel then receives, so it has to
    // come first. A fill of nothing ends the action before a kernel is chosen.
    choose_fill(state.pattern, variant, rendition);
    if (state.pattern.fill == Fill::nothing) return;
    Fill_Kernel* const fill = choose_kernel<dci_fill_rules, path>(
        baseline::dci_fill_kernels, avx2::dci_fill_kernels, state, rendition);
    // Serves plain strips, whose triangles all point to this one variable; it must therefore live
    // as long as the loop.
    const KT_RGB32 own = drawing_color(variant, rendition);

    // Triangle k uses points k to k + 2, so five points give the triangles 0, 1 and 2.
    for (int k = 0; k < strip.count - 2; ++k) {
        const KT_RGB32* colors = shading == plain ? &own : strip.colors_at(k);
        // Shading is tested first, so a lone colour is never compared with neighbours it does not
        // have. If triangle 1 of a Gouraud strip is near-flat, points 1 to 3 go off in the colour
        // of point 1, between the fills of triangles 0 and 2, which keeps the strip's order. A
        // strip marked `shaded` has been judged as a whole before and is not judged again.
        if (shading != gouraud || !is_near_flat(colors, pairs) || strip.shaded)
            fill(state, strip.points + k, colors);
        else if constexpr (masking == masked)
            draw_masked_dci_polytriangle<variant>(renderer, rendition,
                                                  strip.part(k, 3).in_one_color(*colors));
        else
            draw_dci_polytriangle<variant>(renderer, rendition,
                                           strip.part(k, 3).in_one_color(*colors));
    }
}

// The opaque colorized fill leaves merging to its blending twin.
template <Variant variant, Shading shading>
bool merges_by_blending(const Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    // Gouraud strips and variants other than `rgb` get false whatever the merge control says, and
    // stay with their own fill.
    return variant == rgb && shading == colorized && merge_control_on(renderer, rendition);
}

// For a caller that has found the mask active.
template <Variant variant, Shading shading>
void draw_masked_dci_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                  const Request<shading>& strip) {
    // The blending twin fails this test, so the strip changes over once at most.
    if constexpr (variant == rgb)
        if (merges_by_blending<variant, shading>(renderer, rendition))
            return draw_masked_dci_polytriangle<rgb_blend>(renderer, rendition, strip);
    rasterize_strip<variant, masked>(renderer, rendition, strip);
}

// In the RGB variants a plain strip is a colorized one, for the host too.
template <Variant variant>
void draw_dci_polytriangle_in_face_color(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                         const Request<plain>& strip) {
    const KT_RGB32 color = rendition->color->color;
    // The strip moves to the blending variant only for the sake of merging, so its colour is made
    // opaque first. Where blending is wanted, the alpha stays and the general chain makes the
    // move.
    if (variant == rgb && !wants_blending(variant, rendition) &&
        merge_control_on(renderer, rendition))
        return draw_dci_polytriangle<rgb_blend>(renderer, rendition,
                                                strip.in_one_color(made_opaque(color)));
    draw_dci_polytriangle<variant>(renderer, rendition, strip.in_one_color(color));
}

template <Variant variant, Shading shading>
void draw_dci_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                           const Request<shading>& strip) {
    if constexpr (shading == plain && !is_mapped(variant)) {
        draw_dci_polytriangle_in_face_color<variant>(renderer, rendition, strip);
    } else {
        // The edges take only the count and the points; the strip's colours have no part in them.
        if (wants_edges_only(variant, rendition))
            return draw_dci_strip_edges(renderer, rendition, strip.count, strip.points);
        // A change of variant must lead to one for which the same test says no, or the function
        // would call itself without end. This holds for the depth test below as well.
        if (wants_blending(variant, rendition))
            return draw_dci_polytriangle<with_blending(variant)>(renderer, rendition, strip);
        // The host gets the strip as it is, before depth, merging or the mask are looked at.
        if (has_host_pattern(rendition))
            return hand_over(by_shading<shading>(KD_Standard_Draw_DCI_Polytriangle,
                                                 KD_Standard_Draw_DCI_Colorized_Polytriangle,
                                                 KD_Standard_Draw_DCI_Gouraud_Polytriangle),
                             renderer, rendition, strip);
        if (depth_is_off(variant, rendition))
            return draw_dci_polytriangle<without_depth(variant)>(renderer, rendition, strip);
        if (merges_by_blending<variant, shading>(renderer, rendition))
            return draw_dci_polytriangle<with_blending(variant)>(renderer, rendition, strip);
        // A path without a masked row never instantiates the masked action, and goes on unmasked
        // even while the mask is active.
        if constexpr (has_row(dci_fill_rules, {variant, shading, masked}))
            if (mask_active(renderer, rendition))
                return draw_masked_dci_polytriangle<variant>(renderer, rendition, strip);
        // One clear colour does nothing; one for each triangle still makes the pixels opaque.
        if (variant == rgb_blend && strip.single && strip.colors && strip.colors->alpha == 0 &&
            !merge_control_on(renderer, rendition))
            return;
        rasterize_strip<variant, unmasked>(renderer, rendition, strip);
    }
}

// Calls `draw` with the request of the rounded points.
template <typename Float_Request, typename Draw>
void with_rounded_points(const Float_Request& strip, Draw draw) {
    // Two points are let through because they still make an edge for the edges-only case; the fill
    // itself asks for three.
    if (strip.count < 2 || !strip.points) return;
    const Point_Buffer rounded(strip.count);
    // The rounded points last only until `draw` returns, so it must not keep the request.
    round_points_to_dci({strip.points, rounded.size()}, rounded.data());
    draw(strip.with_points(strip.count, rounded.data()));
}

// The tests made here come before the edges-only test of the rounded strip.
template <Variant variant, Shading shading>
void draw_dc_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          const Request<shading, KT_Point>& strip) {
    if constexpr (shading == plain && !is_mapped(variant))
        return draw_dc_polytriangle<variant>(renderer, rendition,
                                             strip.in_one_color(KT_RGB32(rendition->color->color)));
    // Asked before rounding, so that the host gets the float points themselves. The rounded strip
    // passes the same test again on the integer path.
    if (has_host_pattern(rendition))
        return hand_over(by_shading<shading>(KD_Standard_Draw_DC_Polytriangle,
                                             KD_Standard_Draw_DC_Colorized_Polytriangle,
                                             KD_Standard_Draw_DC_Gouraud_Polytriangle),
                         renderer, rendition, strip);
    if (depth_is_off(variant, rendition))
        return draw_dc_polytriangle<without_depth(variant)>(renderer, rendition, strip);
    with_rounded_points(strip, [&](const Request<shading>& rounded) {
        draw_dci_polytriangle<variant>(renderer, rendition, rounded);
    });
}

} // namespace zbuffer
