// The untextured colour sources, and the kernels that a table of fill rules asks for.
#pragma once

#include "triangles_dci/fill_rules.h"

#include <utility>

namespace zbuffer::ZBUFFER_ISA {

template <Source source>
class Flat_Face {
public:
    struct Edge {
        void advance(Word /*rows*/) {}
    };

    Flat_Face(const KT_Color_Cube& cube, const KT_RGB32* colors) : color_(cube, *colors) {}

    Edge edge(int /*from*/, int /*to*/, const Divisor& /*rows*/) const { return {}; }
    Flat_Face span(Edge /*left*/, Edge /*right*/, const Span_Shape& /*shape*/) const {
        return *this;
    }
    Fragment<Lanes> next(Lanes thresholds) const { return {color_.at(thresholds)}; }

private:
    Flat_Color<source> color_;
};

template <Source source>
class Shaded_Span {
public:
    Shaded_Span(const KT_Color_Cube& cube, const Fixed_Interpolator<16, Quad>& channels)
        : cube_(cube), blue_(spread<blue>(channels)), green_(spread<green>(channels)),
          red_(spread<red>(channels)), alpha_(spread<alpha>(channels)) {}

    Fragment<Lanes> next(Lanes thresholds) {
        const Lanes color = color_of(thresholds);
        blue_.advance();
        green_.advance();
        red_.advance();
        alpha_.advance();
        return {color};
    }

private:
    Lanes color_of(Lanes thresholds) const {
        // A floored step can carry a channel that fades out below zero.
        if constexpr (source == shaded_dither_24_8)
            return dither_channels(cube_, at_least_zero(red_.value), at_least_zero(green_.value),
                                   at_least_zero(blue_.value), thresholds);
        if constexpr (source == shaded_dither)
            return dither_channels(cube_, red_.value >> 8, green_.value >> 8, blue_.value >> 8,
                                   thresholds);
        const Lanes opacity =
            source == shaded_alpha ? alpha_.value << 8 & alpha_bits : splat<Lanes>(alpha_bits);
        return opacity | (red_.value & 0xFF0000) | (green_.value >> 8 & 0xFF00) | blue_.value >> 16;
    }

    const KT_Color_Cube& cube_;
    Fixed_Interpolator<16, Lanes> blue_, green_, red_, alpha_;
};

template <Source source>
class Shaded_Face {
public:
    using Edge = Fixed_Interpolator<16, Quad>;

    Shaded_Face(const KT_Color_Cube& cube, const KT_RGB32* colors)
        : cube_(cube), vertices_{shaded_values<source>(cube, colors[0]),
                                 shaded_values<source>(cube, colors[1]),
                                 shaded_values<source>(cube, colors[2])} {}

    Edge edge(int from, int to, const Divisor& rows) const {
        return Edge::between(vertices_[from], vertices_[to], rows);
    }

    Shaded_Span<source> span(const Edge& left, const Edge& right, const Span_Shape& shape) const {
        Edge wide = Edge::between_wholes(left.value, right.value, shape.width);
        const Quad dithered_mean = (left.value >> 9) + (right.value >> 9);
        if constexpr (source == shaded_dither_24_8) {
            wide = {wide.value >> 8, shift_right_signed(wide.step, 8)};
            return {cube_, shape.interpolate(wide, left.value >> 8, dithered_mean)};
        }
        const Quad mean =
            source == shaded_dither ? dithered_mean << 8 : (left.value + right.value) >> 1;
        return {cube_, shape.interpolate(wide, left.value, mean)};
    }

private:
    KT_Color_Cube cube_;
    std::array<Quad, 3> vertices_;
};

// Flattened, so that nothing is called for a span or a pixel.
template <Scan_Rule rule, Source source>
[[gnu::flatten]] void fill_triangle(const Triangle_Span_State& state, const KT_DCI_Point* points,
                                    const KT_RGB32* colors) {
    using Face = std::conditional_t<is_shaded(source), Shaded_Face<source>, Flat_Face<source>>;
    Triangle_Scan<rule, Face>(state, points, Face(state.renderer.color_cube, colors)).fill();
}

template <Fill_Rule rule, Masking masking>
constexpr Fill_Kernels::By_Merge kernels_of() {
    Fill_Kernels::By_Merge kernels{};
    if constexpr (rule.path.masking == masking || rule.path.masking == either) {
        constexpr Scan_Rule own{
            write_rule({rule.path.variant, rule.path.shading, masking}, rule.depth, rule.store),
            rule.narrow_spans};
        kernels.own = {fill_triangle<own, rule.source>,
                       fill_triangle<own.with_pattern(rule.contrast), rule.source>};
        if constexpr (rule.merge != never) {
            constexpr Scan_Rule merging{own.write.merging(), own.narrow_spans};
            constexpr Source source = rule.merge == merges_opaque ? flat_opaque : rule.source;
            kernels.merging = {fill_triangle<merging, source>, kernels.own.patterned};
            if constexpr (rule.merge != merges_solid)
                kernels.merging.patterned = fill_triangle<merging.with_pattern(like_fill), source>;
        }
    }
    return kernels;
}

template <const auto& table>
constexpr Kernel_Table<table> make_kernels() {
    return []<std::size_t... row>(std::index_sequence<row...>) {
        return Kernel_Table<table>{
            Fill_Kernels{kernels_of<table[row], unmasked>(), kernels_of<table[row], masked>()}...};
    }
    (std::make_index_sequence<std::size(table)>());
}

} // namespace zbuffer::ZBUFFER_ISA
