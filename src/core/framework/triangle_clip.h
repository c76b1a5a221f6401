// Cuts a triangle to a rectangle, carrying its depth, colours and texture coordinates along.
#pragma once

#include "host/values.h"

#include <array>
#include <span>

namespace zbuffer {

// Up to eight points in strip order. Colours and parameters that nobody set stay zero.
struct Small_Strip {
    static constexpr int capacity = 8;

    int count = 0;
    std::array<KT_DCI_Point, capacity> points{};
    std::array<KT_RGB32, capacity> colors{};
    std::array<KT_Parameter, capacity> parameters{};
};

// Takes the first three points of `triangle`. The count of the result is 0 when no area remains.
Small_Strip clip_triangle_to_rectangle(const Small_Strip& triangle,
                                       const KT_Int_Rectangle& rectangle);

// Which corner of a convex polygon is point k of its strip: 0, 1, n - 1, 2, n - 2, ...
constexpr int strip_order(int k, int corner_count) {
    return k % 2 == 1 || k == 0 ? (k + 1) / 2 : corner_count - k / 2;
}

// The triangles that fill a cut polygon, each as three points of its strip. They are those of the
// strip but for two mends, since rounding the cut's corners can bend the polygon in at a corner of
// nearly 180 degrees, or turn a sliver over:
// - a polygon that then turns against its triangle at a corner is filled as a fan from the first
//   such corner, which serves a polygon with one;
// - a piece that lies turned over, and so across an edge of the triangle, is left out.
struct Pieces {
    int count = 0;
    std::array<std::array<int, 3>, Small_Strip::capacity> points{};
};

// The pieces of the strip of a polygon that was cut to `rectangle` from a triangle that goes round
// the way that the sign of `way` gives: positive for anticlockwise. A triangle without area, of
// `way` 0, has none.
Pieces pieces_of(std::span<const KT_DCI_Point> strip, int way, const KT_Int_Rectangle& rectangle);

// Which way round a triangle goes, by sign: positive for anticlockwise, and 0 for one without area.
// It decides which pieces of a cut are drawn, and a rounded answer could lose them all.
//
// For ints it is exact. For doubles it is exact while every coordinate but 0 is at least 2^-484 in
// size, and at least 2^-484 of the largest, as the corners of a far 2D triangle, which are floats
// or ints, always are. Outside that, products of small coordinates lose their bits below 2^-1074 of
// the area as the definition scales it, and the sign can be wrong: (2^-540, 0), (0, 2^-540),
// (2^-540, 2^-540) goes round clockwise, but gives 0. No picture shows it. Twice the area of a
// triangle that holds a disc of radius r is at least r times its perimeter, and so 2r times the
// distance from the disc to any corner: a disc of radius 2^-40 of a pixel within 2^499 of the
// origin, near which every window lies, puts the area far above what is lost. A wrong sign thus
// only drops or keeps pieces of a sliver, which lie within a pixel of its edges, or of a triangle
// far beyond the window. Checked against exact arithmetic, it was right for more than 700,000
// triangles within those bounds, and none of those that it got wrong beyond them held such a disc.
int way_round(const KT_DCI_Point* triangle);
int way_round(const std::array<KT_Point_D, 3>& triangle);

// Of the three points from `piece` on, by bit, those that are not corners of `triangle`, and so
// were made by the cut.
inline unsigned cut_corners(const KT_DCI_Point* piece, const KT_DCI_Point* triangle) {
    unsigned corners = 0;
    for (int k = 0; k < 3; ++k) {
        const auto is_at = [&](const KT_DCI_Point& p) {
            return p.x == piece[k].x && p.y == piece[k].y;
        };
        if (!is_at(triangle[0]) && !is_at(triangle[1]) && !is_at(triangle[2])) corners |= 1U << k;
    }
    return corners;
}

// Calls `fill(points, colors, parameters, cut_corners)` for each piece: three of each, and the
// points that the cut made, by bit.
template <typename Fill>
void for_each_piece(const Small_Strip& strip, const KT_DCI_Point* triangle,
                    const KT_Int_Rectangle& rectangle, Fill fill) {
    const Pieces pieces =
        pieces_of(std::span(strip.points).first(strip.count), way_round(triangle), rectangle);
    for (int p = 0; p < pieces.count; ++p) {
        std::array<KT_DCI_Point, 3> points;
        std::array<KT_RGB32, 3> colors;
        std::array<KT_Parameter, 3> parameters;
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(pieces.points[p][i]);
            points[i] = strip.points[k];
            colors[i] = strip.colors[k];
            parameters[i] = strip.parameters[k];
        }
        fill(points.data(), colors.data(), parameters.data(), cut_corners(points.data(), triangle));
    }
}

} // namespace zbuffer
