// The triangle scan: which pixels a triangle has, with which values.
//
// A triangle has the rows from its lowest vertex up to, but not including, its highest; a span has
// the columns from its left edge up to, but not including, its right. So neighbours never overlap.
//
// Each of the three stages works side by side: the three edges are set up at once, then the spans
// of a batch of rows, then a group of pixels. Of a triangle's shape, which no processor can
// predict, only the ends of the loops are left as branches.
#pragma once

#include "triangles_dci/triangle_edges.h"

#include <algorithm>
#include <cstdint>

namespace zbuffer::ZBUFFER_ISA {

// The spans of a batch of rows, as far as a colour source needs to know them.
class Span_Shapes {
public:
    Span_Shapes(Narrow_Spans narrow_spans, Lanes widths, Lanes skipped)
        : width(maximum_signed(widths, splat<Lanes>(1))),
          narrow_(narrow_spans == from_edges ? is_less_signed(widths, splat<Lanes>(3)) : Lanes{}),
          skipped_(skipped), any_skipped_(any(is_less_signed(Lanes{}, skipped))) {}

    // Moves on to each span's first visible pixel.
    template <typename Interpolator>
    Interpolator clipped(Interpolator spans) const {
        if (any_skipped_) [[unlikely]]
            spans.value += multiply(skipped_, spans.step);
        return spans;
    }

    // The same, where a narrow span leads from `left` to `mean` instead.
    template <typename Interpolator>
    Interpolator clipped(const Interpolator& wide, Lanes left, Lanes mean) const {
        return clipped(Interpolator{select(narrow_, left, wide.value),
                                    select(narrow_, mean - left, wide.step)});
    }

    Divisor<Lanes> width; // before clipping

private:
    Lanes narrow_, skipped_;
    bool any_skipped_;
};

template <Scan_Rule rule, typename Colors>
auto under_pattern(const Pattern_State& pattern, int column, int row, const Colors& colors) {
    if constexpr (rule.patterned)
        return Patterned_Span<Colors, rule.contrast>(pattern, column, row, colors);
    else
        return colors;
}

struct Scan_Range {
    int first_row, end_row; // the visible buffer rows
    KT_Int_XY lowest;       // the lowest vertex, in buffer coordinates
};

// No rows for a triangle that misses the clip rectangle, or is too large for 16.16 steps.
inline Scan_Range scan_range(const Triangle_Span_State& state, const KT_DCI_Point* points,
                             const std::array<int, 3>& order) {
    using Wide = std::int64_t;
    const KT_Int_XY origin = state.renderer.window_origin;
    const KT_Int_Rectangle& clip = state.clip;
    const KT_DCI_Point &lowest = points[order[0]], &middle = points[order[1]];
    const auto [x_low, x_high] = std::minmax({points[0].x, points[1].x, points[2].x});
    const Wide left = Wide{x_low} - origin.x, right = Wide{x_high} - origin.x;
    const Wide bottom = Wide{lowest.y} - origin.y, top = Wide{points[order[2]].y} - origin.y;
    if (right - left > longest_side || top - bottom > longest_side) return {};
    if (right <= clip.xmin || left > clip.xmax || top <= clip.ymin || bottom > clip.ymax) return {};

    // The row of a pointed bottom is always empty.
    const int row = static_cast<int>(bottom), first_row = row + (lowest.y != middle.y);
    return {std::max(first_row, clip.ymin),
            std::min(static_cast<int>(top), clip.ymax + 1),
            {lowest.x - origin.x, row}};
}

// `Face` is the colour source. It is made from the triangle's edges and `face_arguments`, and has
//     prepare(Row_Edges, Span_Shapes)    to set up the spans of a batch
//     span(lane)                         the colours of one of them, for the writer
template <Scan_Rule rule, typename Face, bool has_exact_edges, typename... Face_Arguments>
void scan_rows(const Triangle_Span_State& state, const KT_DCI_Point* points,
               const Face_Arguments&... face_arguments) {
    const Triangle_Edges edges(points);
    const auto [first_row, end_row, lowest] = scan_range(state, points, edges.order);
    if (first_row >= end_row) return;

    // Columns count from the lowest vertex, so that they fit wherever the triangle lies.
    const auto column_at = [&](int k) { return points[k].x - points[edges.order[0]].x; };
    const auto depth_at = [&](int k) { return wrapping_add(points[k].z, state.depth_bias); };
    const Edge_Ends columns = edges.ends(column_at);
    const Edge_Stepper<16> x = edges.stepper<16>(columns);
    const Edge_Stepper<15> z = edges.stepper<15>(edges.ends(depth_at));
    const Exact_Edges exact(edges, columns, x, has_exact_edges ? state.cut_corners : 0);
    const Triangle_Sides sides(edges, x, first_row - lowest.y, has_exact_edges ? &exact : nullptr);
    const Lanes clip_left = splat<Lanes>(state.clip.xmin),
                clip_right = splat<Lanes>(state.clip.xmax);
    const Pixel_Writer<rule.write> writer(state.renderer);
    Face face(edges, face_arguments...);

    for (int batch = first_row; batch < end_row; batch += lane_count) {
        const Row_Edges rows = sides.from_row(batch - lowest.y);
        const auto [left_x, right_x] = rows.ends(x);
        const Lanes lefts = shift_right_signed(left_x, 16) + static_cast<Word>(lowest.x);
        const Lanes rights = shift_right_signed(right_x, 16) + static_cast<Word>(lowest.x);
        // Exact edges decide which pixels a span has. Its values still lead from the edges as
        // they step, from the first of the two left ends, so that none goes beyond the edge's.
        Lanes first = lefts, last = rights, from = lefts;
        if constexpr (has_exact_edges) {
            const int lanes = std::min(lane_count, end_row - batch);
            Lanes exact_left = left_x, exact_right = right_x;
            exact.correct(exact_left, rows.left.edge, rows.left.steps, lanes);
            exact.correct(exact_right, rows.right.edge, rows.right.steps, lanes);
            first = shift_right_signed(exact_left, 16) + static_cast<Word>(lowest.x);
            last = shift_right_signed(exact_right, 16) + static_cast<Word>(lowest.x);
            from = minimum_signed(first, lefts);
        }
        const Lanes starts = minimum_signed(maximum_signed(first, clip_left), clip_right);
        const Lanes ends =
            minimum_signed(last, clip_right + 1) & ~is_less_signed(clip_right, first);
        const Span_Shapes spans(rule.narrow_spans, rights - lefts, starts - from);

        const auto [left_z, right_z] = rows.ends(z);
        const auto wide_z =
            Fixed_Interpolator<15, Lanes>::between_wholes(left_z, right_z, spans.width);
        const auto depths = spans.clipped(wide_z, left_z, (left_z >> 1) + (right_z >> 1));
        face.prepare(rows, spans);

        // An empty span is not worth a branch, which would have to wait for all of the above.
        for (int lane = 0; lane < std::min(lane_count, end_row - batch); ++lane) {
            const int row = batch + lane, start = as_signed(starts[lane]);
            writer.write_span(row, start, as_signed(ends[lane]), spread(depths, lane),
                              under_pattern<rule>(state.pattern, start, row, face.span(lane)));
        }
    }
}

// The pieces of a cut triangle, which some kernels fill, take a second copy of the scan.
template <Scan_Rule rule, typename Face, typename... Face_Arguments>
void scan_triangle(const Triangle_Span_State& state, const KT_DCI_Point* points,
                   const Face_Arguments&... face_arguments) {
    if constexpr (rule.fills_pieces)
        if (state.cut_corners) [[unlikely]]
            return scan_rows<rule, Face, true>(state, points, face_arguments...);
    scan_rows<rule, Face, false>(state, points, face_arguments...);
}

} // namespace zbuffer::ZBUFFER_ISA
