// The three edges of a triangle, and the values that they give the two ends of each row.
#pragma once

#include "triangles_dci/scan_rule.h"

#include <array>

namespace zbuffer::ZBUFFER_ISA {

// Where a Quad holds the three edges. The short ones meet at the middle vertex.
inline constexpr int long_edge = 0, lower_edge = 1, upper_edge = 2;

template <int fraction_bits>
using Edge_Stepper = Fixed_Interpolator<fraction_bits, Quad>;

struct Edge_Ends {
    Quad from, to;
};

struct Triangle_Edges {
    explicit Triangle_Edges(const KT_DCI_Point* points)
        : order(sort_by_y(points)), y(ends([&](int k) { return points[k].y; })),
          rows(y.to - y.from - is_equal(y.to, y.from)) {}

    // What `value_at` gives for the points at which each edge starts and ends.
    template <typename Value_At>
    Edge_Ends ends(Value_At value_at) const {
        const Quad sorted{static_cast<Word>(value_at(order[0])),
                          static_cast<Word>(value_at(order[1])),
                          static_cast<Word>(value_at(order[2])), 0};
        return {shuffle<0, 0, 1, 0>(sorted), shuffle<2, 1, 2, 2>(sorted)};
    }

    template <int fraction_bits>
    Edge_Stepper<fraction_bits> stepper(const Edge_Ends& values) const {
        return Edge_Stepper<fraction_bits>::between(values.from, values.to, rows);
    }

    std::array<int, 3> order;
    Edge_Ends y;
    Divisor<Quad> rows; // 1 for an edge that has none
};

struct Span_Ends {
    Lanes left, right;
};

// For each row of a batch, which has a row for each lane: an edge, and how far along it the row is.
struct Side {
    template <int fraction_bits>
    Lanes value_of(const Edge_Stepper<fraction_bits>& edges) const {
        return choose(edges.value, edge) + multiply(steps, choose(edges.step, edge));
    }

    Lanes edge, steps;
};

struct Row_Edges {
    // The values of a quantity at both ends of each span.
    template <int fraction_bits>
    Span_Ends ends(const Edge_Stepper<fraction_bits>& edges) const {
        return {left.value_of(edges), right.value_of(edges)};
    }

    Side left, right;
};

// Which edge is left and which right. Rows count from the lowest vertex.
class Triangle_Sides {
public:
    Triangle_Sides(const Triangle_Edges& edges, const Edge_Stepper<16>& x, Word first_visible_row)
        : starts_(edges.y.from - of<long_edge>(edges.y.from)) {
        // In the lower half both edges leave one point, so only their slopes tell them apart. The
        // upper half is judged once, at its first visible row, though a sliver's edges may cross.
        const Quad row = maximum_signed(of<upper_edge>(starts_), splat<Quad>(first_visible_row));
        const Quad at_row = x.value + (row - starts_) * x.step;
        const Quad by_slope = ~is_less_signed(of<long_edge>(x.step), x.step);
        const Quad by_position = is_less_signed(at_row, of<long_edge>(at_row));
        short_is_left_ =
            (by_slope & Quad{0, all_bits, 0, 0}) | (by_position & Quad{0, 0, all_bits, 0});
    }

    Row_Edges from_row(Word first) const {
        const Lanes rows = first + lane_index;
        static_assert(long_edge == 0 && lower_edge == upper_edge + all_bits);
        const Lanes short_edge = upper_edge + is_less_signed(rows, broadcast<upper_edge>(starts_));
        const Lanes is_left = choose(short_is_left_, short_edge);
        const Lanes start = choose(starts_, short_edge);
        return {{short_edge & is_left, rows - (start & is_left)},
                {short_edge & ~is_left, rows - (start & ~is_left)}};
    }

private:
    template <int edge>
    static Quad of(Quad values) {
        return shuffle<edge, edge, edge, edge>(values);
    }

    Quad starts_, short_is_left_;
};

} // namespace zbuffer::ZBUFFER_ISA
