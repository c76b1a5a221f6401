// A polyline: each segment without its end point, and then the final point once.
#pragma once

#include "core/rendition_state.h"
#include "core/request.h"
#include "lines_dci/line_rules.h"

namespace zbuffer {

// Draws a polyline one segment at a time with the painter that with_line_painter picks for the
// path. classify_line turns each segment into steps that stop short of its end, so the next
// segment starts on the shared vertex and only the last one adds a final point, with values from
// final_values. A Gouraud segment of close colours goes through draw_if_close back into
// rasterize_polyline as a polyline of one colour, and Ending tells that inner call whether the end
// point is its to draw.
enum class Ending { open, with_final_point };

// A segment that does not lie wholly in the window is a bad request, and is left out.
inline bool is_drawable(const KT_Int_Rectangle& window, const KT_DCI_Point& from,
                        const KT_DCI_Point& to) {
    // classify_line shifts the column count left by 16 bits, which a 32-bit int holds only up to
    // 32767 columns, so the extents are bounded here before it runs.
    return contains(window, from) && contains(window, to) &&
           std::abs(to.x - from.x) <= longest_side && std::abs(to.y - from.y) <= longest_side;
}

template <Final_Point rule, Source source>
Line_Values<source> final_values(const KT_Color_Cube& cube, const Line_End& from,
                                 const Line_End& to) {
    const int length =
        std::max(std::abs(to.point.x - from.point.x), std::abs(to.point.y - from.point.y));
    const Line_Values<source> at_vertex(cube, to, to, 1);
    if (rule == last_vertex || (rule == stepped_color && length == 0)) return at_vertex;
    // Under `stepped` a segment of length 0 gets here too, and advancing by 0 leaves it the values
    // of `from`.
    Line_Values<source> values(cube, from, to, length);
    values.advance(length);
    if (rule == stepped_color) values.z = at_vertex.z;
    return values;
}

// The polyline has at least two points.
template <Variant variant, Masking masking, Shading shading>
void rasterize_polyline(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                        const Request<shading>& polyline, Ending ending = Ending::with_final_point);

// Draws a Gouraud segment flat if its path and its colours say so, and tells whether it did.
template <Line_Rule rule, Shading shading>
bool draw_if_close(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                   const Request<shading>& segment) {
    if constexpr (rule.close_colors != interpolated) {
        if (!are_close(segment.colors[0], segment.colors[1])) return false;
        // The request in one colour selects a row without close colours, so the recursion goes one
        // level deep.
        rasterize_polyline<rule.path.variant, rule.path.masking>(
            renderer, rendition, segment.in_one_color(segment.colors[0]),
            rule.close_colors == flat_polyline ? Ending::with_final_point : Ending::open);
    }
    return rule.close_colors != interpolated;
}

template <Variant variant, Masking masking, Shading shading>
void rasterize_polyline(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                        const Request<shading>& polyline, Ending ending) {
    constexpr Path path{variant, shading, masking};
    static constexpr Line_Rule rule = row_of(dci_line_rules, path);
    if (!renderer.can_draw(variant)) return;
    const KT_Int_Rectangle window = renderer.window_rect();
    const KT_Color_Cube& cube = renderer.color_cube;
    const KT_RGB32 own = drawing_color(variant, rendition);

    with_line_painter<dci_line_rules, path>(renderer, rendition, [&](const auto painter) {
        for (int k = 0; k < polyline.count - 1; ++k) {
            const auto [from, to] = segment_of(polyline, k, own);
            // Leaving out the last segment leaves out the final point as well.
            if (!is_drawable(window, from.point, to.point)) continue;
            if (!draw_if_close<rule>(renderer, rendition, polyline.part(k, 2))) {
                const Line_Stepper line = classify_line(from.point, to.point, Start_Correction::on);
                painter.rasterize_segment(line, {0, line.length}, {cube, from, to, line.length});
            } else if (rule.close_colors == flat_polyline) {
                continue; // it has drawn its end already
            }
            // A segment drawn under flat_segment comes here too: its inner call was open, so its
            // end is still to be drawn.
            if (k == polyline.count - 2 && ending == Ending::with_final_point)
                painter.draw_point(to.point,
                                   final_values<rule.final_point, rule.source>(cube, from, to));
        }
    });
}

} // namespace zbuffer
