// The actions for textured strips, which only the depth variants have: who draws which request.
#pragma once

#include "triangles_2d/far_points.h"
#include "triangles_textured/textured_strip.h"

namespace zbuffer {

// Whether the points are DC or DCI ones, or 2D or 2DI ones.
enum class Placement { inside, may_cross };

// The point type is settled by `if constexpr`, since each instantiation has one return type. The
// two functions for one point type share a type, so the placement can be a plain choice.
template <Placement placement, typename Point>
auto standard_textured_function() {
    if constexpr (std::is_same_v<Point, KT_Point>)
        return placement == Placement::inside ? KD_Standard_Draw_DC_Textured_Polytriangle
                                              : KD_Standard_Draw_2D_Textured_Polytriangle;
    else
        return placement == Placement::inside ? KD_Standard_Draw_DCI_Textured_Polytriangle
                                              : KD_Standard_Draw_2DI_Textured_Polytriangle;
}

// Hands `draw` a strip of integer points. Those that are integers already go through unchanged,
// 2DI ones included; only floating ones need rounding, and of these the 2D ones take the way that
// knows the renderer and the rendition.
template <Variant variant, Placement placement, typename Point, typename Draw>
void with_integer_points(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                         const Textured_Request<Point>& strip, Draw draw) {
    if constexpr (std::is_same_v<Point, KT_DCI_Point>)
        draw(strip);
    else if constexpr (placement == Placement::inside)
        with_rounded_points(strip, draw);
    else
        with_points_in_reach<variant>(renderer, rendition, strip, draw);
}

inline bool can_sample(const Texture_Definition& definition, const KT_Rendition& rendition) {
    // Sampler treats every wrap mode but repeat as clip, so any third mode has to be turned away
    // here.
    const auto is_known = [](int wrap) {
        return wrap == Texture_Definition::wrap_clip || wrap == Texture_Definition::wrap_repeat;
    };
    return !(rendition->misc->interpolation_flags & Misc_Record::perspective_correct) &&
           !definition.requires_host && is_known(definition.wrap_u) && is_known(definition.wrap_v);
}

// Each test either finishes the request or leaves it to the next, so their order counts: edges are
// drawn before the texture is looked at, and blending is settled before anything that depends on
// the variant.
template <Variant variant, Placement placement, typename Point>
void draw_textured_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                const Textured_Request<Point>& strip) {
    // The host gets the strip as it came, with its own point type and before any rounding.
    const auto pass_to_host = [&] {
        hand_over(standard_textured_function<placement, Point>(), renderer, rendition, strip);
    };
    if (wants_edges_only(variant, rendition)) {
        if constexpr (placement == Placement::may_cross && std::is_same_v<Point, KT_Point>)
            return draw_2d_strip_edges(renderer, rendition, strip.count, strip.points);
        else
            return with_integer_points<variant, placement>(
                renderer, rendition, strip, [&](const Textured_Request<>& rounded) {
                    draw_dci_strip_edges(renderer, rendition, rounded.count, rounded.points);
                });
    }
    // The variant is a template argument, so the request starts over with the blending one. The
    // test for light below and the choice of kernel then see that variant.
    if (wants_blending(variant, rendition))
        return draw_textured_polytriangle<with_blending(variant), placement>(renderer, rendition,
                                                                             strip);
    if (has_host_pattern(rendition) || depth_is_off(variant, rendition)) return pass_to_host();

    const KT_Holder<Texture_Definition> definition = get_texture_definition(rendition);
    // Without a texture nothing is drawn, and the host isn't asked either.
    if (!definition) return;
    if (!can_sample(*definition, rendition)) return pass_to_host();
    const bool wants_light = rendition->color->lighting && strip.normals;
    // These limits mirror `texture_rules`, where mapped_z alone has a lit row. `kernels_for`
    // searches until a row matches, so no other variant may get there with the lit form.
    const bool can_light = variant == mapped_z && placement == Placement::inside &&
                           rendition->misc->lighting_mode != Misc_Record::per_pixel_lighting;
    if (wants_light && !can_light) return pass_to_host();

    with_integer_points<variant, placement>(
        renderer, rendition, strip, [&](Textured_Request<> rounded) {
            // `rounded` is a copy, so clearing its colours leaves the caller's strip alone.
            // Without them an unlit strip becomes texture_only; a lit one stays lit, as light is
            // asked for first.
            if (!definition->modulate) rounded.colors = nullptr;
            const Texture_Form form = wants_light ? lit : rounded.colors ? modulated : texture_only;
            if constexpr (placement == Placement::inside)
                rasterize_textured_strip(renderer, rendition, variant, form, rounded);
            else
                draw_2di_textured_strip(renderer, rendition, variant, form, rounded);
        });
}

} // namespace zbuffer
