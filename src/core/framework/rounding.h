// From real coordinates to pixels: to nearest, with halves going up.
//
// What no int can hold becomes the nearest int that there is, and NaN the lowest.
#pragma once

#include "core/framework/geometry.h"
#include "core/framework/lanes.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <span>

namespace zbuffer {

// What truncates to the rounded value.
inline double plus_half(double v) {
    return v >= 0 ? v + 0.5 : v - 0.49999999999;
}

inline int round_to_int(double v) {
    using Limits = std::numeric_limits<int>;
    const double moved = plus_half(v);
    if (moved >= Limits::max()) return Limits::max();
    return moved > Limits::min() ? static_cast<int>(moved) : Limits::min();
}

inline KT_DCI_Point round_to_dci_point(const KT_Point_D& p) {
    return {round_to_int(p.x), round_to_int(p.y), round_to_int(p.z)};
}

inline KT_DCI_Point relative_to(KT_Int_XY origin, const KT_DCI_Point& p) {
    return {wrapping_subtract(p.x, origin.x), wrapping_subtract(p.y, origin.y), p.z};
}

inline void round_points_d_to_dci(std::span<const KT_Point_D> points, KT_DCI_Point* out,
                                  KT_Int_XY origin) {
    for (const KT_Point_D& p : points) *out++ = relative_to(origin, round_to_dci_point(p));
}

// A coordinate of a far point, as a cut takes it: an infinity as the largest finite value of its
// sign, and NaN as the lowest int, which rounding makes of it.
template <std::floating_point Number>
Number for_cut(Number v) {
    constexpr Number largest = std::numeric_limits<Number>::max();
    return std::isnan(v) ? Number{-0x1p31} : std::clamp(v, -largest, largest);
}

inline KT_Point_D for_cut(const KT_Point& p) {
    return {for_cut(p.x), for_cut(p.y), for_cut(p.z)};
}

inline KT_Point_D for_cut(const KT_Point_D& p) {
    return {for_cut(p.x), for_cut(p.y), for_cut(p.z)};
}

// Whether rounding would have to saturate x or y. NaN is not beyond, but the lowest int.
inline bool is_beyond_int(const KT_Point& p) {
    const auto beyond = [](float v) { return v >= 0x1p31F || v < -0x1p31F; };
    return beyond(p.x) || beyond(p.y);
}

// The sum is made in single precision, so the float just below one half rounds up.
inline void round_points_to_dci(std::span<const KT_Point> points, KT_DCI_Point* out) {
    for (const KT_Point& p : points) {
        const Float_Quad v{p.x, p.y, p.z, 0};
        const Float_Quad moved = v >= 0 ? v + 0.5F : v - 0.499999F;
        const Quad rounded = truncate(moved) ^ condition<Quad>(moved >= 0x1p31F);
        std::memcpy(out++, &rounded, sizeof *out);
    }
}

} // namespace zbuffer
