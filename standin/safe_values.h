// Conversions that give a usable answer for whatever a renderer passes.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <span>

namespace standin {

// Empty for a null array or a negative count.
template <typename Element>
std::span<Element> safe_span(int count, Element* elements) {
    return {elements, elements && count > 0 ? static_cast<std::size_t>(count) : 0};
}

// The nearest int from `low` to `high`; NaN counts as 0.
inline int nearest_int(double value, int low = INT_MIN, int high = INT_MAX) {
    const double rounded = std::isnan(value) ? 0 : std::round(value);
    return static_cast<int>(std::min<double>(std::max<double>(rounded, low), high));
}

} // namespace standin
