// The triangle scan: which pixels a triangle has, and the values at the two ends of each span.
//
// A triangle has the rows from its lowest vertex up to, but not including, its highest; a span has
// the columns from its left edge up to, but not including, its right. So neighbours never overlap.
#pragma once

#include "triangles_dci/pattern.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zbuffer {

// What all the triangles of one call share.
struct Triangle_Span_State {
    // `visible` is a part of the window, and not empty. The fill starts as solid.
    Triangle_Span_State(const Software_Z_Buffer& target, const KT_Rendition& rendition,
                        const KT_Int_Rectangle& visible)
        : renderer(target), clip(target.to_buffer(visible)),
          depth_bias(rendition->face->depth_bias) {}

    const Software_Z_Buffer& renderer;
    KT_Int_Rectangle clip; // in buffer coordinates
    int depth_bias;
    Pattern_State pattern;
};

// How spans of one and two pixels get their values.
enum class Narrow_Spans {
    like_wide, // from the whole part of the left edge's values, in even steps
    from_edges // the first pixel takes the left edge's values, the second the mean of both edges'
};
using enum Narrow_Spans;

struct Scan_Rule {
    Write_Rule write;
    Narrow_Spans narrow_spans;
    bool patterned = false;
    Contrast contrast = like_fill;

    constexpr Scan_Rule with_pattern(Contrast rule) const { return {write, like_wide, true, rule}; }
};

// The indices of a triangle's points from the lowest up; equal ones keep their order.
inline std::array<int, 3> sort_by_y(const KT_DCI_Point* points) {
    const int y0 = points[0].y, y1 = points[1].y, y2 = points[2].y;
    // Each point's rank is counted, because no branch can guess the order.
    std::array<int, 3> order{};
    order[(y0 <= y1) + (y2 < y1)] = 1;
    order[(y0 <= y2) + (y1 <= y2)] = 2;
    return order;
}

} // namespace zbuffer

namespace zbuffer::ZBUFFER_ISA {

// What a colour source needs to know of a span.
struct Span_Shape {
    Divisor width; // before clipping
    Word narrow;   // a condition: the span takes its values from the edges as they are
    Word skipped;  // the pixels that the clip takes off its left end

    // The first visible pixel's value, and the step. A narrow span leads from `left` to `mean`.
    template <int fraction_bits, typename Words>
    auto interpolate(Fixed_Interpolator<fraction_bits, Words> wide, Words left, Words mean) const {
        wide.value = select(splat<Words>(narrow), left, wide.value);
        wide.step = select(splat<Words>(narrow), mean - left, wide.step);
        return clipped(wide);
    }

    template <typename Interpolator>
    Interpolator clipped(Interpolator whole_span) const {
        if (skipped) [[unlikely]]
            whole_span.advance(skipped);
        return whole_span;
    }
};

// One edge at the current row. x has 16 fraction bits, and is wide enough for any two ints.
template <typename Colors>
struct Edge_Stepper {
    void advance(Word rows) {
        x += x_step * rows;
        z.advance(rows);
        colors.advance(rows);
    }

    std::int64_t x, x_step;
    Depth_Interpolator z;
    typename Colors::Edge colors;
};

// `Colors` is the triangle's colour source. It has
//     Edge edge(int from, int to, Divisor rows)      between two of the three points
//     span(Edge left, Edge right, Span_Shape)        which gives the writer group after group
template <Scan_Rule rule, typename Colors>
class Triangle_Scan {
public:
    Triangle_Scan(const Triangle_Span_State& state, const KT_DCI_Point* points,
                  const Colors& colors)
        : state_(state), points_(points), colors_(colors), writer_(state.renderer),
          clip_(state.clip), origin_(state.renderer.window_origin) {}

    void fill() const {
        const std::array<int, 3> vertex = sort_by_y(points_);
        const int first_row = visible_row(vertex[0]);
        if (first_row == visible_row(vertex[2])) return;

        Edge long_edge = edge(vertex[0], vertex[2], first_row);
        for (int half = 0; half < 2; ++half) {
            const int from = vertex[half], to = vertex[half + 1];
            const int end = visible_row(to);
            int row = visible_row(from);
            if (row == end) continue;

            // In the lower half both edges leave one point, so only their slopes tell them apart.
            Edge short_edge = edge(from, to, row);
            const bool short_is_left =
                half == 0 ? short_edge.x_step <= long_edge.x_step : short_edge.x < long_edge.x;
            const Edge& left = short_is_left ? short_edge : long_edge;
            const Edge& right = short_is_left ? long_edge : short_edge;
            for (; row < end; ++row) {
                write_span(row, left, right);
                short_edge.advance(1);
                long_edge.advance(1);
            }
        }
    }

private:
    using Edge = Edge_Stepper<Colors>;

    std::int64_t row_of(int point) const { return std::int64_t{points_[point].y} - origin_.y; }

    int visible_row(int point) const {
        return static_cast<int>(
            std::clamp<std::int64_t>(row_of(point), clip_.ymin, clip_.ymax + 1));
    }

    Edge edge(int from, int to, int row) const {
        const KT_DCI_Point &a = points_[from], &b = points_[to];
        const Divisor rows(std::int64_t{b.y} - a.y);
        Edge stepper{((std::int64_t{a.x} - origin_.x) << 16) + 0x8000,
                     rows.divide((std::int64_t{b.x} - a.x) << 16),
                     init_depth_interpolator(wrapping_add(a.z, state_.depth_bias),
                                             wrapping_add(b.z, state_.depth_bias), rows),
                     colors_.edge(from, to, rows)};
        if (row != row_of(from)) [[unlikely]]
            stepper.advance(static_cast<Word>(row - row_of(from)));
        return stepper;
    }

    void write_span(int row, const Edge& left, const Edge& right) const {
        const std::int64_t left_x = left.x >> 16, right_x = right.x >> 16;
        const std::int64_t start = std::max<std::int64_t>(left_x, clip_.xmin);
        const std::int64_t end = std::min<std::int64_t>(right_x, clip_.xmax + 1);
        if (start >= end) return;

        const Span_Shape shape{
            Divisor(right_x - left_x),
            condition<Word>(rule.narrow_spans == from_edges && right_x - left_x <= 2),
            static_cast<Word>(start - left_x)};
        const Depth_Interpolator z = shape.interpolate(
            Depth_Interpolator::between_wholes(left.z.value, right.z.value, shape.width),
            left.z.value, (left.z.value >> 1) + (right.z.value >> 1));
        const auto colors = colors_.span(left.colors, right.colors, shape);
        if constexpr (rule.patterned)
            writer_.write_span(row, static_cast<int>(start), static_cast<int>(end), z,
                               Patterned_Span<std::remove_const_t<decltype(colors)>, rule.contrast>(
                                   state_.pattern, static_cast<int>(start), row, colors));
        else
            writer_.write_span(row, static_cast<int>(start), static_cast<int>(end), z, colors);
    }

    const Triangle_Span_State& state_;
    const KT_DCI_Point* points_;
    Colors colors_;
    Pixel_Writer<rule.write> writer_;
    KT_Int_Rectangle clip_;
    KT_Int_XY origin_;
};

} // namespace zbuffer::ZBUFFER_ISA
