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

} // namespace zbuffer
