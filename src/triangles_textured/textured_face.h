// A texture as the colour source of the triangle scan: affine, with one texel for each pixel.
#pragma once

#include "triangles_dci/triangle_scan.h"
#include "triangles_textured/texture_rules.h"

#include <array>

namespace zbuffer::ZBUFFER_ISA {

// A signed division that rounds down where `when` holds, and towards zero elsewhere.
template <typename Words>
Words divide_floored(Words values, const Divisor<Words>& n, Words when) {
    // Adding 1 - n to a negative value turns rounding towards zero into rounding down: -7 over 4
    // becomes -10 over 4, which is -2, where plain division gives -1.
    return n.for_small_values().divide(values +
                                       (shift_right_signed(values, 31) & (1 - n.count()) & when));
}

// Over 1, 2, 4 or 8 rows or pixels, a step is a shift.
template <typename Words>
Words is_shift(const Divisor<Words>& n) {
    // The first part of the mask finds powers of two, the second rules out 16 and more. 8 & 7 is
    // 0, so 8 passes; 6 & 5 is 4, and 16 keeps its own bit, so both fail.
    return is_equal(n.count() & ((n.count() - 1) | ~Word{15}), Words{});
}

// The step of a factor across a span. A shift rounds down.
inline Lanes divide_span_step(Lanes start, Lanes end, const Divisor<Lanes>& n) {
    // So -5 over 4 pixels steps by -2, but over 3 pixels by -1.
    return divide_floored(end - start, n, is_shift(n));
}

// For ends that may lie more than 32767 apart. That overflows before a division, but not a shift.
inline Edge_Stepper<16> wide_stepper(const Edge_Ends& ends, const Divisor<Quad>& rows) {
    // Both steps are worked out for all edges, then chosen edge by edge. For a shift, 65536 / n is
    // exact, so multiplying by it replaces the division: 40000 over 2 rows is 40000 * 32768, which
    // fits, while 40000 * 65536 would not.
    const auto divided = Edge_Stepper<16>::between(ends.from, ends.to, rows);
    const Quad shifted =
        (ends.to - ends.from) * rows.for_small_values().divide(splat<Quad>(1 << 16));
    return {divided.value, select(is_shift(rows), shifted, divided.step)};
}

// One channel of the light that is added to a texel. Along an edge it is summed row by row in
// floats, which no multiplication can stand in for.
class Added_Light {
public:
    // Lets Textured_Face hold an array of these, which its constructor then fills.
    Added_Light() = default;
    Added_Light(const Edge_Ends& ends, Quad rows)
        : values_(Float_Quad(ends.from)), steps_((Float_Quad(ends.to) - values_) / to_float(rows)) {
    }

    // The rows must come in order.
    Span_Ends ends(const Row_Edges& rows) {
        Span_Ends result{};
        for (int lane = 0; lane < lane_count; ++lane) {
            result.left[lane] = value_at(rows.left.edge[lane], rows.left.steps[lane]);
            result.right[lane] = value_at(rows.right.edge[lane], rows.right.steps[lane]);
        }
        return result;
    }

private:
    // Catches up from the steps already taken, so an edge at step 2 that is asked for step 5 gets
    // three additions. The sum is kept between batches and can't go back; rows below the clip
    // rectangle are stepped through too.
    Word value_at(Word edge, Word steps) {
        for (; steps_taken_[edge] < steps; ++steps_taken_[edge]) values_[edge] += steps_[edge];
        return truncate(values_)[edge];
    }

    // `values_` must be declared before `steps_`, whose initializer reads it.
    Float_Quad values_, steps_;
    std::array<Word, 3> steps_taken_{};
};

// The scan makes one face for each triangle, calls `prepare` for each batch from the lowest row
// up, and then takes a span for each row of that batch.
template <Texel_Factor factor, Texel_Alpha texel_alpha>
class Textured_Face {
    // With a count of zero the arrays are empty and their loops do nothing. Alpha has a factor
    // only when it blends.
    static constexpr int factor_count = factor == unit ? 0 : texel_alpha == blends ? 4 : 3;
    static constexpr int offset_count = factor == lit_levels ? 3 : 0;
    static constexpr bool multiplies_colors = factor == colors_8_8 || factor == colors_257;

    using Texels = std::array<Fixed_Interpolator<16, Lanes>, 2>;
    using Factors = std::array<Fixed_Interpolator<8, Lanes>, factor_count>;
    using Offsets = std::array<Fixed_Interpolator<8, Lanes>, offset_count>;

public:
    struct Span {
        // The wrap masks keep the read inside the image even where the pixel is not covered, so
        // the gather needs no test before it. In a width of 8, u = 9 reads column 1 and u = -1
        // column 7; under clip both have outside bits set and are dropped. Rows go up from the
        // bottom one, hence the subtraction.
        Fragment<Lanes> at(Lanes thresholds) const {
            const Sampler& s = face.sampler_;
            const Lanes u = texels[0].whole(), v = texels[1].whole();
            const Lanes texel =
                gather(s.bottom_row, (u & s.u_wrap_mask) * 4 -
                                         multiply(v & s.v_wrap_mask, splat<Lanes>(s.pitch)));
            Fragment<Lanes> group{
                color_of(texel, thresholds),
                is_equal((u & s.u_outside_mask) | (v & s.v_outside_mask), Lanes{})};
            // Blending looks at alpha after the vertex alpha is multiplied in. Otherwise the
            // texel's own alpha decides, as the colour may be a cube index by now.
            if constexpr (texel_alpha != ignored)
                group.covered &=
                    ~is_equal((texel_alpha == blends ? group.color : texel) >> 24, Lanes{});
            return group;
        }

        Lanes color_of(Lanes texel, Lanes thresholds) const {
            const KT_Color_Cube& cube = face.cube_;
            // Steps are floored, so a factor that fades out can run below zero.
            const auto product = [&](Channel c) {
                return multiply(channel_of(texel, c), at_least_zero(factors[c].value));
            };
            if constexpr (multiplies_colors) {
                // The shift is 17, not 16, because `prepare` doubled the factors. For 255 times
                // 255, colors_8_8 has 255 * 130560 >> 17 = 254, and colors_257 has 255 * 131072 >>
                // 17 = 255.
                const auto byte = [&](Channel c) { return product(c) >> 17 << (8 * c); };
                return byte(blue) | byte(green) | byte(red) |
                       (texel_alpha == blends ? byte(alpha) : splat<Lanes>(alpha_bits));
            } else if constexpr (factor == levels) {
                return dither_channels(cube, product(red) >> 8, product(green) >> 8,
                                       product(blue) >> 8, thresholds);
            } else if constexpr (factor == lit_levels) {
                const auto level = [&](Channel c) {
                    // Unlike in `product`, a negative factor is kept here, since the added light
                    // may outweigh it. The clamp therefore comes last, after the dither threshold,
                    // and the shifts before it must be signed.
                    const Lanes light =
                        multiply(channel_of(texel, c), factors[c].value) + offsets[c].value;
                    const Lanes unclamped =
                        shift_right_signed(shift_right_signed(light, 8) + thresholds, 16);
                    return minimum_signed(at_least_zero(unclamped),
                                          splat<Lanes>(cube_scales(cube)[c]));
                };
                return cube_index(cube, level(red), level(green), level(blue));
            }
            // Only `unit` gets here.
            return texel;
        }

        void advance() {
            for (auto& coordinate : texels) coordinate.advance();
            for (auto& channel : factors) channel.advance();
            for (auto& channel : offsets) channel.advance();
        }

        // The span has its own interpolators but reads the sampler and the cube through the face,
        // which must outlive it.
        const Textured_Face& face;
        Texels texels;
        Factors factors;
        Offsets offsets;
    };

    Textured_Face(const Triangle_Edges& edges, const Sampler& sampler, const KT_Color_Cube& cube,
                  const Textured_Triangle_State& vertices)
        : sampler_(sampler), cube_(cube) {
        // The floats pass through Edge_Ends as bit patterns: the Quad cast here is undone by the
        // Float_Quad cast in Added_Light.
        for (Channel c = 0; c < offset_count; ++c)
            offset_edges_[c] = {edges.ends([&](int k) { return Quad(vertices[k].offsets)[c]; }),
                                edges.rows.count()};
        for (int axis = 0; axis < 2; ++axis)
            texel_edges_[axis] = wide_stepper(
                edges.ends([&](int k) { return vertices[k].texel[axis]; }), edges.rows);
        for (Channel c = 0; c < factor_count; ++c)
            factor_edges_[c] = factor_stepper(
                edges.ends([&](int k) { return vertices[k].factors[c]; }), edges.rows);
    }

    // Overwrites the interpolators of the batch before, so spans must be taken before the next
    // call.
    void prepare(const Row_Edges& rows, const Span_Shapes& spans) {
        for (int axis = 0; axis < 2; ++axis) {
            const auto [left, right] = rows.ends(texel_edges_[axis]);
            texels_[axis] = spans.clipped(
                Fixed_Interpolator<16, Lanes>::between_wholes(left, right, spans.width), left,
                (left + right) >> 1);
        }
        for (Channel c = 0; c < factor_count; ++c) {
            // Unlike the other values, a factor goes on from the edge with its fraction.
            const auto [left, right] = rows.ends(factor_edges_[c]);
            // For ends 5 and 8 the doubled mean is 13, where halving would lose the last bit.
            const Fixed_Interpolator<8, Lanes> wide{left,
                                                    divide_span_step(left, right, spans.width)};
            // Colours are doubled, so that the second pixel of a narrow span has the exact sum.
            factors_[c] = multiplies_colors ? spans.clipped(decltype(wide){left * 2, wide.step * 2},
                                                            left * 2, left + right)
                                            : spans.clipped(wide);
        }
        for (Channel c = 0; c < offset_count; ++c) {
            // This call moves the running sums on, so batches can't be prepared out of order.
            const auto [left, right] = offset_edges_[c].ends(rows);
            offsets_[c] = spans.clipped(
                Fixed_Interpolator<8, Lanes>{left, divide_span_step(left, right, spans.width)});
        }
    }

    Span span(int lane) const {
        return {*this, spread(texels_, lane), spread(factors_, lane), spread(offsets_, lane)};
    }

private:
    // Gives the factor in 24.8 along each edge. colors_257 rounds its step down for any number of
    // rows, by the mask of all ones.
    static Edge_Stepper<8> factor_stepper(const Edge_Ends& ends, const Divisor<Quad>& rows) {
        const auto [from, to] = ends;
        if constexpr (factor == colors_257)
            return {from * 257 + 1, divide_floored((to - from) * 257, rows, ~Quad{})};
        const auto fine = multiplies_colors
                              ? Edge_Stepper<16>::between(from, to, rows.for_small_values())
                              : wide_stepper(ends, rows);
        // Dropping eight fraction bits rounds a falling step down. From 1 to 0 over 3 rows it is
        // -86, so three steps lead from 256 to -2; `product` clamps such values.
        return {fine.value >> 8, shift_right_signed(fine.step, 8)};
    }

    Sampler sampler_;
    KT_Color_Cube cube_;
    std::array<Added_Light, offset_count> offset_edges_;
    std::array<Edge_Stepper<16>, 2> texel_edges_;
    std::array<Edge_Stepper<8>, factor_count> factor_edges_;
    Texels texels_;
    Factors factors_;
    Offsets offsets_;
};

} // namespace zbuffer::ZBUFFER_ISA
