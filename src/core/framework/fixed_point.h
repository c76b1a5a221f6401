// Fixed-point interpolation. Values are unsigned so that they wrap, as the pixel rules want.
#pragma once

#include "core/framework/lanes.h"

#include <array>
#include <tuple>

namespace zbuffer::ZBUFFER_ISA {

// Divides signed values below 2^24, for which single precision is exact, and quicker.
template <typename Words>
struct Small_Divisor {
    Words divide(Words values) const { return truncate(to_float(values) / to_float(count)); }

    Words count;
};

// Positive counts of rows or pixels, by which several values are divided.
template <typename Words>
class Divisor {
public:
    // The factor lies just above 1 / n, so that a product never falls short of a whole quotient,
    // and too little above it to reach the next one.
    explicit Divisor(Words n) : count_(n), factor_((1 + 0x1p-50) / to_double(n)) {}

    Words count() const { return count_; }

    // A signed division that truncates towards zero.
    Words divide(Words values) const { return truncate(to_double(values) * factor_); }

    // The quickest divisor that will do.
    template <bool values_are_small = true>
    auto for_small_values() const {
        if constexpr (values_are_small)
            return Small_Divisor<Words>{count_};
        else
            return *this;
    }

private:
    Words count_;
    decltype(to_double(Words{})) factor_;
};

// A value with a 16-bit whole part, and what each row or pixel adds to it.
template <int fraction_bits, typename Words = Word>
struct Fixed_Interpolator {
    static constexpr Word half = Word{1} << (fraction_bits - 1);
    static constexpr Word whole_bits = Word{0xFFFF} << fraction_bits;

    // From one whole number to another in n steps. The half makes `whole` round to nearest.
    static Fixed_Interpolator between(Words start, Words end, const auto& n) {
        return {(start << fraction_bits) + half, n.divide((end - start) << fraction_bits)};
    }

    // The same from the whole part of one value to that of another.
    static Fixed_Interpolator between_wholes(Words start, Words end, const auto& n) {
        return {(start & whole_bits) + half, n.divide((end & whole_bits) - (start & whole_bits))};
    }

    Words whole() const { return value << (16 - fraction_bits) >> 16; }
    void advance(Word steps = 1) { value += step * steps; }

    Words value, step;
};

using Depth_Interpolator = Fixed_Interpolator<15>;

inline Depth_Interpolator init_depth_interpolator(int start, int end, int n) {
    return Depth_Interpolator::between(static_cast<Word>(start), static_cast<Word>(end),
                                       Divisor(static_cast<Word>(n)));
}

// One of several spans that were set up side by side, now for its pixels: lane i starts at step i,
// and a step moves on by a whole group.
template <int fraction_bits>
Fixed_Interpolator<fraction_bits, Lanes>
spread(const Fixed_Interpolator<fraction_bits, Lanes>& spans, int lane) {
    const Lanes step = broadcast(spans.step, lane);
    return {broadcast(spans.value, lane) + times_lane_index(step), step * lane_count};
}

template <typename Interpolator, std::size_t count>
std::array<Interpolator, count> spread(const std::array<Interpolator, count>& quantities,
                                       int lane) {
    return std::apply(
        [&](const auto&... spans) {
            return std::array<Interpolator, count>{spread(spans, lane)...};
        },
        quantities);
}

} // namespace zbuffer::ZBUFFER_ISA
