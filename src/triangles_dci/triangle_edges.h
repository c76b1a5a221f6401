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

// The edges of a piece of a cut triangle that end at a corner that the cut made. Each row takes
// their x exactly, to 1/65536 of a column rounded down, where stepping would let a long one drift:
// across a neighbouring piece's edge where the two meet at a sharp angle, and so beyond the edge
// of the triangle. Edges between the triangle's own corners step as its neighbours' do.
class Exact_Edges {
public:
    // Bit k of `cut_corners` is set if point k was made by the cut.
    Exact_Edges(const Triangle_Edges& edges, const Edge_Ends& columns, const Edge_Stepper<16>& x,
                unsigned cut_corners) {
        if (!cut_corners) return;
        for (int e = 0; e < 3; ++e) {
            const int from = edges.order[e == upper_edge ? 1 : 0];
            const int to = edges.order[e == lower_edge ? 1 : 2];
            is_exact_[e] = ((cut_corners >> from) | (cut_corners >> to)) & 1;
            any_ = any_ || is_exact_[e];
            start_[e] = x.value[e];
            run_[e] = (std::int64_t{as_signed(columns.to[e])} - as_signed(columns.from[e])) << 16;
            rows_[e] = as_signed(edges.rows.count()[e]);
        }
    }

    explicit operator bool() const { return any_; }
    bool is_exact(int edge) const { return is_exact_[edge]; }

    // The x of an edge, `steps` rows from its start.
    Word value(int edge, std::int64_t steps) const {
        const std::int64_t product = steps * run_[edge];
        const std::int64_t quotient = product / rows_[edge];
        const bool rounds_up = quotient * rows_[edge] > product;
        return start_[edge] + static_cast<Word>(quotient - rounds_up);
    }

    // Whether the first edge's slope is at most the second's, as steps compare them.
    bool rises_less(int edge, int than) const {
        return run_[edge] * rows_[than] <= run_[than] * rows_[edge];
    }

    // Puts the exact values into the lanes of one end of a batch of rows.
    void correct(Lanes& values, Lanes edges, Lanes steps, int lanes) const {
        for (int lane = 0; lane < lanes; ++lane) {
            const auto edge = static_cast<int>(edges[lane]);
            if (is_exact_[edge]) values[lane] = value(edge, as_signed(steps[lane]));
        }
    }

private:
    bool any_ = false; // and the rest is set only then, since every triangle makes one
    std::array<bool, 3> is_exact_;
    std::array<Word, 3> start_;
    std::array<std::int64_t, 3> run_, rows_;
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
    Triangle_Sides(const Triangle_Edges& edges, const Edge_Stepper<16>& x, Word first_visible_row,
                   const Exact_Edges* exact)
        : starts_(edges.y.from - of<long_edge>(edges.y.from)) {
        // In the lower half both edges leave one point, so only their slopes tell them apart. The
        // upper half is judged once, at its first visible row, though a sliver's edges may cross.
        const Quad row = maximum_signed(of<upper_edge>(starts_), splat<Quad>(first_visible_row));
        Quad at_row = x.value + (row - starts_) * x.step;
        Quad by_slope = ~is_less_signed(of<long_edge>(x.step), x.step);
        if (exact) {
            for (const int e : {long_edge, upper_edge})
                if (exact->is_exact(e)) at_row[e] = exact->value(e, as_signed(row[e] - starts_[e]));
            if (exact->is_exact(long_edge) || exact->is_exact(lower_edge))
                by_slope[lower_edge] = exact->rises_less(lower_edge, long_edge) ? all_bits : 0;
        }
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
