// Turns the points of a textured strip into triangles for the kernels.
#include "triangles_textured/textured_strip.h"

#include "triangles_2d/crossing_triangle.h"
#include "triangles_2d/strip_walk.h"
#include "triangles_textured/vertex_lighting.h"

#include <optional>

namespace zbuffer {
namespace {

// Calls `fill(k, triangle)` for each triangle of a strip. Without colours, the strip is white.
template <typename Fill>
void for_each_triangle(const Textured_Request<>& strip, const Software_Z_Buffer& renderer,
                       const Sampler& sampler, Fill fill) {
    // Holds the last three vertices. It starts empty and slides by one each turn, so `fill` must
    // wait for the third point; a strip of four points yields two calls, with k 0 and 1.
    Textured_Triangle_State triangle{};
    for (int k = 0; k < strip.count; ++k) {
        const KT_Parameter& parameter = *strip.parameters_at(k);
        const KT_RGB32 color = strip.colors ? strip.colors[k] : KT_RGB32{255, 255, 255, 255};
        const Quad texel = truncate(Float_Quad{parameter.u, parameter.v, 0, 0} * sampler.size);
        // The factors must be in the units of the frame: colour cube coordinates where it holds
        // indices, plain colour bytes otherwise. The offsets stay zero here, and only
        // `Vertex_Lighting::light` fills them in.
        const Quad factors = renderer.frame.holds_indices
                                 ? cube_coordinates(renderer.color_cube, color)
                                 : unpack_bytes(to_word(color));
        triangle = {triangle[1], triangle[2], Textured_Vertex{texel, factors, {}}};
        // The number passed is that of the triangle's first point, so `points + k` and `normals +
        // k` in the callers line up with `triangle[0]`.
        if (k >= 2) fill(k - 2, triangle);
    }
}

// Cuts a triangle at the guard rectangle only, not at the clip rectangle, which travels in
// `state`. One that already fits goes to the kernel whole, with the caller's state; otherwise each
// piece gets a call of its own.
void rasterize_clipped_triangle_textured(const Triangle_Span_State& state, Texture_Kernel* fill,
                                         const Sampler& sampler,
                                         const Textured_Request<>& triangle) {
    const auto fill_strip = [&](const Textured_Request<>& strip) {
        for_each_triangle(strip, state.renderer, sampler,
                          [&](int k, const Textured_Triangle_State& values) {
                              fill(state, sampler, strip.points + k, values);
                          });
    };
    if (is_within_guard_rectangle(triangle.points)) return fill_strip(triangle);

    Small_Strip whole{3};
    for (int k = 0; k < 3; ++k) {
        whole.points[k] = triangle.points[k];
        whole.parameters[k] = *triangle.parameters_at(k);
        // Without colours the copies stay unset. The pieces below must then pass null in their
        // place, so that `for_each_triangle` falls back to white.
        if (triangle.colors) whole.colors[k] = triangle.colors[k];
    }
    const Small_Strip cut = clip_triangle_to_rectangle(whole, guard_rectangle);
    // The caller's state is const and serves further triangles, while `cut_corners` differs from
    // piece to piece, so the pieces write to a copy.
    Triangle_Span_State piece_state = state;
    for_each_piece(cut, triangle.points, guard_rectangle,
                   [&](const KT_DCI_Point* points, const KT_RGB32* colors,
                       const KT_Parameter* parameters, unsigned corners) {
                       // Must precede the fill, which reads this same copy for the piece at hand.
                       piece_state.cut_corners = corners;
                       for_each_triangle({3, points, triangle.colors ? colors : nullptr, parameters,
                                          1, nullptr, nullptr},
                                         state.renderer, sampler,
                                         [&](int, const Textured_Triangle_State& values) {
                                             // A piece is a strip of three points, so its only
                                             // triangle has number 0 and `points` needs no shift.
                                             fill(piece_state, sampler, points, values);
                                         });
                   });
}

} // namespace

// Draws a strip that needs no clipping, with one kernel chosen for the whole of it.
// `draw_2di_textured_strip` sends its inside runs here, which is why the state may take the whole
// window as its rectangle.
void rasterize_textured_strip(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                              Variant variant, Texture_Form form, const Textured_Request<>& strip) {
    if (!strip.has_points(3) || !renderer.can_draw(variant)) return;
    const Texture texture(rendition);
    Triangle_Span_State state(renderer, rendition, renderer.window_rect());
    choose_fill(state.pattern, variant, rendition);
    // `pattern.fill` means something only after `choose_fill`, and the image must be known to
    // exist before the sampler dereferences it.
    if (!texture.image || state.pattern.fill == Fill::nothing) return;

    const Sampler sampler(*texture.definition, *texture.image);
    const Texture_Kernels& kernels = kernels_for(renderer, variant, form);
    Texture_Kernel* const fill =
        state.pattern.fill == Fill::solid ? kernels.solid : kernels.patterned;
    std::optional<Vertex_Lighting> lighting; // not before a triangle needs it
    for_each_triangle(
        strip, renderer, sampler, [&](int k, const Textured_Triangle_State& triangle) {
            const KT_DCI_Point* p = strip.points + k;
            if (form != lit) return fill(state, sampler, p, triangle);
            // Three points on one height enclose no area, so the materials are not asked about
            // them. Heights 5, 5, 5 are skipped; 5, 5, 6 are lit and drawn.
            if (p[0].y == p[1].y && p[1].y == p[2].y) return;
            // Built once, then kept for the later triangles of the strip, as it copies the
            // rendition twice and makes a material.
            if (!lighting) lighting.emplace(rendition);
            fill(state, sampler, p,
                 lighting->light(triangle, p, strip.normals + k, renderer.color_cube));
        });
}

// Sorts a strip by its outcodes: wholly beyond one side, it is dropped; wholly inside, it is drawn
// in one call; otherwise the walk hands runs to `draw_run` and crossing triangles, one at a time,
// to the clipping path.
void draw_2di_textured_strip(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                             Variant variant, Texture_Form form, const Textured_Request<>& strip) {
    const KT_Int_Rectangle visible = renderer.visible_rect(rendition);
    if (!strip.has_points(2) || !renderer.can_draw(variant) || is_empty(visible)) return;
    const auto draw_run = [&](int first, int count) {
        rasterize_textured_strip(renderer, rendition, variant, form, strip.part(first, count));
    };
    const Strip_Walk outcodes(visible, strip.count, strip.points);
    if (outcodes.all_beyond_one_side()) return;
    if (outcodes.all_inside()) return draw_run(0, strip.count);

    // Serves the crossing triangles alone; each run sets up its own texture and state in
    // `rasterize_textured_strip`.
    const Texture texture(rendition);
    const Triangle_Span_State state(renderer, rendition, visible);
    outcodes.walk(draw_run, [&](int k) {
        // The host is asked afresh for each crossing triangle.
        if (const KT_Shared_Image image = get_texture_image(texture.definition))
            rasterize_clipped_triangle_textured(
                state, kernels_for(renderer, variant, form).crossing,
                Sampler(*texture.definition, *image), strip.part(k, 3));
    });
}

} // namespace zbuffer
