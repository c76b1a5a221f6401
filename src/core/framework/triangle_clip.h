// Cuts a triangle to a rectangle, carrying its depth, colours and texture coordinates along.
#pragma once

#include "host/values.h"

#include <array>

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

// Rounding the corners of a cut can fold the polygon in at a corner of nearly 180 degrees, where
// the pieces of its strip would overlap. The corner at which it folds, or -1 where it does not.
int folded_corner(const Small_Strip& strip);

// Calls `fill(points, colors, parameters)` with those of each piece of a cut polygon, three each:
// the triangles of its strip or, where it folds, of a fan from that corner, which cannot overlap.
template <typename Fill>
void for_each_piece(const Small_Strip& strip, Fill fill) {
    const int fold = folded_corner(strip);
    if (fold < 0) {
        for (int k = 0; k < strip.count - 2; ++k)
            fill(&strip.points[k], &strip.colors[k], &strip.parameters[k]);
        return;
    }
    std::array<int, Small_Strip::capacity> point_at{}; // of each corner, in order round the polygon
    for (int k = 0; k < strip.count; ++k) point_at[strip_order(k, strip.count)] = k;
    for (int k = 1; k + 1 < strip.count; ++k) {
        std::array<KT_DCI_Point, 3> points;
        std::array<KT_RGB32, 3> colors;
        std::array<KT_Parameter, 3> parameters;
        for (const int corner : {0, k, k + 1}) {
            const int i = corner == 0 ? 0 : corner - k + 1,
                      from = point_at[(fold + corner) % strip.count];
            points[i] = strip.points[from];
            colors[i] = strip.colors[from];
            parameters[i] = strip.parameters[from];
        }
        fill(points.data(), colors.data(), parameters.data());
    }
}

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

} // namespace zbuffer
