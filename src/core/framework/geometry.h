// Rectangles and outcodes, with arithmetic that no coordinate can overflow.
#pragma once

#include "host/drawing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

namespace zbuffer {

// The greatest coordinate difference that fits the whole part of a signed 16.16 value.
inline constexpr int longest_side = 32767;

// No two points inside it are farther apart than that.
inline constexpr KT_Int_Rectangle guard_rectangle{-4000, 28760, -4000, 28760};

constexpr int wrapping_add(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

constexpr int wrapping_subtract(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

constexpr int saturating_add(int a, int b) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{a} + b, Limits::min(), Limits::max()));
}

constexpr bool is_empty(const KT_Int_Rectangle& r) {
    return r.xmin > r.xmax || r.ymin > r.ymax;
}

constexpr KT_Int_Rectangle intersection(const KT_Int_Rectangle& a, const KT_Int_Rectangle& b) {
    return {std::max(a.xmin, b.xmin), std::min(a.xmax, b.xmax), std::max(a.ymin, b.ymin),
            std::min(a.ymax, b.ymax)};
}

constexpr bool contains(const KT_Int_Rectangle& r, const KT_DCI_Point& p) {
    return p.x >= r.xmin && p.x <= r.xmax && p.y >= r.ymin && p.y <= r.ymax;
}

// The first point from `first` on that lies outside, or the count.
inline int end_of_run(std::span<const KT_Outcode> outcodes, int first) {
    while (first < std::ssize(outcodes) && !outcodes[first]) ++first;
    return first;
}

} // namespace zbuffer
