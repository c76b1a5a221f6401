// A texture as the colour source of the triangle scan: affine, with one texel for each pixel.
#pragma once

#include "triangles_textured/texture_rules.h"

#include <bit>

namespace zbuffer::ZBUFFER_ISA {

using Texel_Interpolator = Fixed_Interpolator<16, Quad>;
// Steps floor, so a factor that fades out can run below zero.
using Factor_Interpolator = Fixed_Interpolator<8, Quad>;

inline bool divides_by_shift(const Divisor& n) {
    return (n.count() & ((n.count() - 1) | ~Word{15})) == 0; // 1, 2, 4 or 8
}

// Rounds down where `when` holds, and towards zero elsewhere.
inline Quad divide_floored(Quad values, const Divisor& n, bool when) {
    return n.divide(values +
                    (shift_right_signed(values, 31) & ((1 - n.count()) & condition<Word>(when))));
}

// The step of a factor across a span. Over 2, 4 or 8 pixels it is a shift, and so rounds down.
inline Quad divide_span_step(Quad start, Quad end, const Divisor& n) {
    return divide_floored(end - start, n, divides_by_shift(n));
}

// From one whole texel to another. A span reads its ends as unsigned, so where it passes texel 0
// the difference is large, and a shift keeps bits of it that a division has lost.
inline Texel_Interpolator between_texels(Quad start, Quad end, const Divisor& n) {
    Texel_Interpolator texels = Texel_Interpolator::between(start, end, n);
    const Quad shifted = (end - start) << (16 - std::countr_zero(n.count() | 8));
    texels.step = select(splat<Quad>(condition<Word>(divides_by_shift(n))), shifted, texels.step);
    return texels;
}

template <Texel_Factor factor, Texel_Alpha texel_alpha>
class Textured_Span {
public:
    Textured_Span(const Sampler& sampler, const KT_Color_Cube& cube,
                  const Texel_Interpolator& texels, const Factor_Interpolator& factors,
                  const Factor_Interpolator& offsets)
        : sampler_(sampler), cube_(cube), u_(spread<0>(texels)),
          v_(spread<1>(texels)), factors_{spread<blue>(factors), spread<green>(factors),
                                          spread<red>(factors), spread<alpha>(factors)},
          offsets_{spread<blue>(offsets), spread<green>(offsets), spread<red>(offsets),
                   spread<alpha>(offsets)} {}

    Fragment<Lanes> next(Lanes thresholds) {
        const Lanes u = u_.whole(), v = v_.whole();
        const Lanes texels =
            gather(sampler_.bottom_row,
                   (u & sampler_.u_wrap_mask) * 4 -
                       multiply(v & sampler_.v_wrap_mask, splat<Lanes>(sampler_.pitch)));
        Fragment<Lanes> group{
            color_of(texels, thresholds),
            is_equal((u & sampler_.u_outside_mask) | (v & sampler_.v_outside_mask), Lanes{})};
        if constexpr (texel_alpha != ignored)
            group.covered &=
                ~is_equal((texel_alpha == blends ? group.color : texels) >> 24, Lanes{});

        u_.advance();
        v_.advance();
        for (const Channel c : {blue, green, red, alpha}) {
            factors_[c].advance();
            offsets_[c].advance();
        }
        return group;
    }

private:
    Lanes color_of(Lanes texels, Lanes thresholds) const {
        const auto product = [&](Channel c) {
            return multiply(texels >> (8 * c) & 255, factor == lit_levels
                                                         ? factors_[c].value
                                                         : at_least_zero(factors_[c].value));
        };
        if constexpr (factor == unit) {
            return texels;
        } else if constexpr (factor == levels) {
            return dither_channels(cube_, product(red) >> 8, product(green) >> 8,
                                   product(blue) >> 8, thresholds);
        } else if constexpr (factor == lit_levels) {
            const auto level = [&](Channel c, int scale) {
                const Lanes light = shift_right_signed(product(c) + offsets_[c].value, 8);
                const Lanes unclamped = at_least_zero(shift_right_signed(light + thresholds, 16));
                return select(is_less_signed(splat<Lanes>(scale), unclamped), splat<Lanes>(scale),
                              unclamped);
            };
            return cube_index(cube_, level(red, cube_.scale_r), level(green, cube_.scale_g),
                              level(blue, cube_.scale_b));
        } else {
            // These factors come doubled.
            const auto byte = [&](Channel c) { return product(c) >> 17 << (8 * c); };
            return byte(blue) | byte(green) | byte(red) |
                   (texel_alpha == blends ? byte(alpha) : splat<Lanes>(alpha_bits));
        }
    }

    const Sampler& sampler_;
    const KT_Color_Cube& cube_;
    Fixed_Interpolator<16, Lanes> u_, v_;
    std::array<Fixed_Interpolator<8, Lanes>, 4> factors_, offsets_;
};

template <Texel_Factor factor, Texel_Alpha texel_alpha>
class Textured_Face {
public:
    struct Edge {
        void advance(Word rows) {
            texels.advance(rows);
            if constexpr (factor != unit) factors.advance(rows);
            if constexpr (factor == lit_levels) offsets += offsets_step * static_cast<float>(rows);
        }

        Texel_Interpolator texels;
        Factor_Interpolator factors;
        Float_Quad offsets, offsets_step;
    };

    Textured_Face(const Sampler& sampler, const KT_Color_Cube& cube,
                  const std::array<Textured_Vertex, 3>& vertices)
        : sampler_(sampler), cube_(cube), vertices_(vertices) {}

    Edge edge(int from, int to, const Divisor& rows) const {
        const Textured_Vertex &a = vertices_[from], &b = vertices_[to];
        Edge result;
        result.texels = between_texels(a.texel, b.texel, rows);
        if constexpr (factor == colors_257) {
            result.factors = {a.factors * 257 + 1,
                              divide_floored((b.factors - a.factors) * 257, rows, true)};
        } else if constexpr (factor != unit) {
            const auto fine = Fixed_Interpolator<16, Quad>::between(a.factors, b.factors, rows);
            result.factors = {fine.value >> 8, shift_right_signed(fine.step, 8)};
        }
        if constexpr (factor == lit_levels) {
            result.offsets = a.offsets;
            result.offsets_step = (b.offsets - a.offsets) / static_cast<float>(rows.count());
        }
        return result;
    }

    Textured_Span<factor, texel_alpha> span(const Edge& left, const Edge& right,
                                            const Span_Shape& shape) const {
        const Texel_Interpolator texels = shape.interpolate(
            between_texels(left.texels.whole(), right.texels.whole(), shape.width),
            left.texels.value, (left.texels.value + right.texels.value) >> 1);
        Factor_Interpolator factors{}, offsets{};
        if constexpr (factor != unit) {
            // Unlike the other values, factors go on from the edge's with their fraction.
            const Quad start = left.factors.value, end = right.factors.value;
            factors = {start, divide_span_step(start, end, shape.width)};
            // Doubled, so that the second pixel of a narrow span has the exact sum of both edges.
            factors = factor == colors_8_8 || factor == colors_257
                          ? shape.interpolate(Factor_Interpolator{start * 2, factors.step * 2},
                                              start * 2, start + end)
                          : shape.clipped(factors);
        }
        if constexpr (factor == lit_levels) {
            const Quad start = truncate(left.offsets);
            offsets = shape.clipped(Factor_Interpolator{
                start, divide_span_step(start, truncate(right.offsets), shape.width)});
        }
        return {sampler_, cube_, texels, factors, offsets};
    }

private:
    Sampler sampler_;
    KT_Color_Cube cube_;
    const std::array<Textured_Vertex, 3>& vertices_;
};

} // namespace zbuffer::ZBUFFER_ISA
