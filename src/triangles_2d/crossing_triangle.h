// A triangle that crosses the clip rectangle. The scan clips its rows and spans; only one that
// leaves the guard rectangle is cut into smaller triangles first.
#pragma once

#include "core/framework/triangle_clip.h"
#include "triangles_2d/crossing_rules.h"
#include "triangles_dci/kernel_choice.h"

#include <array>

namespace zbuffer {

inline bool is_within_guard_rectangle(const KT_DCI_Point* triangle) {
    std::array<KT_Outcode, 3> outcodes;
    KD_Clip(guard_rectangle, 3, triangle, outcodes.data());
    return !(outcodes[0] | outcodes[1] | outcodes[2]);
}

// `colors` has three entries if the path is a Gouraud one, else one. A `shaded` one is never
// filled flat.
template <Path path>
void rasterize_clipped_triangle(const Triangle_Span_State& state, const KT_Rendition& rendition,
                                const KT_DCI_Point* points, const KT_RGB32* colors,
                                bool shaded = false) {
    constexpr Near_Flat_Pairs pairs = row_of(crossing_fill_rules, path).near_flat_pairs;
    if constexpr (path.shading == gouraud)
        if (!shaded && is_near_flat(colors, pairs))
            return rasterize_clipped_triangle<Path{path.variant, colorized, path.masking}>(
                state, rendition, points, colors);

    Fill_Kernel* const fill = choose_kernel<crossing_fill_rules, path>(
        baseline::crossing_fill_kernels, avx2::crossing_fill_kernels, state, rendition);
    if (is_within_guard_rectangle(points)) return fill(state, points, colors);

    Small_Strip triangle{3, {points[0], points[1], points[2]}};
    if constexpr (path.shading == gouraud) triangle.colors = {colors[0], colors[1], colors[2]};
    const Small_Strip pieces = clip_triangle_to_rectangle(triangle, guard_rectangle);
    Triangle_Span_State piece_state = state;
    for_each_piece(
        pieces, points, guard_rectangle,
        [&](const KT_DCI_Point* piece, const KT_RGB32* piece_colors, auto, unsigned corners) {
            piece_state.cut_corners = corners;
            fill(piece_state, piece, path.shading == gouraud ? piece_colors : colors);
        });
}

} // namespace zbuffer
