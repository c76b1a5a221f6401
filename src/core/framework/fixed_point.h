// Fixed-point interpolation. Values are unsigned so that they wrap, as the pixel rules want.
#pragma once

#include "core/framework/lanes.h"

#include <cstdint>

namespace zbuffer::ZBUFFER_ISA {

// A positive count of rows or pixels, by which several values are divided.
class Divisor {
public:
    // The factor lies just above 1 / n, so that a product never falls short of a whole quotient,
    // and too little above it to reach the next one for any dividend below 2^49.
    explicit Divisor(std::int64_t n)
        : count_(static_cast<Word>(n)), factor_((1 + 0x1p-50) / static_cast<double>(n)) {}

    Word count() const { return count_; }

    // Signed divisions that truncate towards zero.
    std::int64_t divide(std::int64_t value) const {
        return static_cast<std::int64_t>(static_cast<double>(value) * factor_);
    }
    Word divide(Word value) const {
        return static_cast<Word>(divide(std::int64_t{as_signed(value)}));
    }
    Quad divide(Quad values) const { return scale_signed(values, factor_); }

private:
    Word count_;
    double factor_;
};

// A value with a 16-bit whole part, and what each row or pixel adds to it.
template <int fraction_bits, typename Words = Word>
struct Fixed_Interpolator {
    static constexpr Word half = Word{1} << (fraction_bits - 1);
    static constexpr Word whole_bits = Word{0xFFFF} << fraction_bits;

    // From one whole number to another in n steps. The half makes `whole` round to nearest.
    static Fixed_Interpolator between(Words start, Words end, const Divisor& n) {
        return {(start << fraction_bits) + half, n.divide((end - start) << fraction_bits)};
    }

    // The same from the whole part of one value to that of another.
    static Fixed_Interpolator between_wholes(Words start, Words end, const Divisor& n) {
        return {(start & whole_bits) + half, n.divide((end & whole_bits) - (start & whole_bits))};
    }

    Words whole() const { return (value & whole_bits) >> fraction_bits; }
    void advance() { value += step; }
    void advance(Word steps) { value += step * steps; }

    Words value, step;
};

using Depth_Interpolator = Fixed_Interpolator<15>;

inline Depth_Interpolator init_depth_interpolator(int start, int end, const Divisor& n) {
    return Depth_Interpolator::between(static_cast<Word>(start), static_cast<Word>(end), n);
}

// Lane i starts at step i, and a step moves on by a whole group of lanes.
template <int fraction_bits>
Fixed_Interpolator<fraction_bits, Lanes> spread(Lanes value, Lanes step) {
    return {value + times_lane_index(step), step * lane_count};
}

template <int fraction_bits>
auto spread(const Fixed_Interpolator<fraction_bits>& one) {
    return spread<fraction_bits>(splat<Lanes>(one.value), splat<Lanes>(one.step));
}

template <int index, int fraction_bits>
auto spread(const Fixed_Interpolator<fraction_bits, Quad>& four) {
    return spread<fraction_bits>(broadcast<index>(four.value), broadcast<index>(four.step));
}

} // namespace zbuffer::ZBUFFER_ISA
