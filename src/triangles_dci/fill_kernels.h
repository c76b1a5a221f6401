// The untextured colour sources, and the kernels that a table of fill rules asks for.
#pragma once

#include "triangles_dci/fill_rules.h"
#include "triangles_dci/triangle_scan.h"

#include <utility>

namespace zbuffer::ZBUFFER_ISA {

// Offers the same calls as Shaded_Face, so that the scan can take either one as its colour source.
// One colour holds for the whole triangle: only the first is read, and a span is just a copy of
// the face.
template <Source source>
class Flat_Face {
public:
    Flat_Face(const Triangle_Edges& /*edges*/, const KT_Color_Cube& cube, const KT_RGB32* colors)
        : color_(cube, *colors) {}

    void prepare(const Row_Edges& /*rows*/, const Span_Shapes& /*spans*/) {}
    Flat_Face span(int /*lane*/) const { return *this; }

    Fragment<Lanes> at(Lanes thresholds) const { return {color_.at(thresholds)}; }
    void advance() {}

private:
    Flat_Color<source> color_;
};

template <Source source>
class Shaded_Face {
    // Alpha is interpolated only for shaded_alpha; it is then the last channel, which at() reads
    // as channels.back().
    static constexpr int channel_count = source == shaded_alpha ? 4 : 3;
    static constexpr bool steps_bytes =
        source == shaded || source == shaded_alpha; // or cube coordinates
    using Channels = std::array<Fixed_Interpolator<16, Lanes>, channel_count>;

public:
    struct Span {
        Fragment<Lanes> at(Lanes thresholds) const {
            const Lanes r = channels[red].value, g = channels[green].value,
                        b = channels[blue].value;
            // A floored step can carry a channel that fades out below zero.
            if constexpr (source == shaded_dither_24_8)
                return {dither_channels(cube, at_least_zero(r), at_least_zero(g), at_least_zero(b),
                                        thresholds)};
            // These values still have 16 fraction bits, and the shift leaves 8. For
            // shaded_dither_24_8 prepare() has already done this.
            if constexpr (source == shaded_dither)
                return {dither_channels(cube, r >> 8, g >> 8, b >> 8, thresholds)};
            const Lanes opacity = source == shaded_alpha ? channels.back().value << 8 & alpha_bits
                                                         : splat<Lanes>(alpha_bits);
            // A channel's whole part lies in bits 16 to 23, so red stays in place, green moves
            // down by 8 and blue by 16. A green of 0x80 is held as 0x800000 and becomes 0x8000.
            return {opacity | (r & 0xFF0000) | (g >> 8 & 0xFF00) | b >> 16};
        }

        void advance() {
            for (auto& channel : channels) channel.advance();
        }

        // Refers to the face's own copy, so a span must not outlive the face that made it.
        const KT_Color_Cube& cube;
        Channels channels;
    };

    Shaded_Face(const Triangle_Edges& edges, const KT_Color_Cube& cube, const KT_RGB32* colors)
        : cube_(cube) {
        // The index k is a point's place before the sort by y, so each colour stays with its
        // point. All three colours are read.
        const auto [from, to] = edges.ends([&](int k) { return to_word(colors[k]); });
        for (Channel c = 0; c < channel_count; ++c) {
            const Word scale = steps_bytes ? 1 : cube_scales(cube)[c];
            edges_[c] =
                Edge_Stepper<16>::between(channel_of(from, c) * scale, channel_of(to, c) * scale,
                                          edges.rows.for_small_values<steps_bytes>());
        }
    }

    // Must run for each batch of rows before span(), which only picks one row's lane out of what
    // is stored here.
    void prepare(const Row_Edges& rows, const Span_Shapes& spans) {
        for (Channel c = 0; c < channel_count; ++c) {
            const auto [left, right] = rows.ends(edges_[c]);
            const auto wide = Fixed_Interpolator<16, Lanes>::between_wholes(
                left, right, spans.width.for_small_values<steps_bytes>());
            // The shift by 9 drops 8 fraction bits and halves. Ends of 1.0 and 3.0, held as
            // 0x10000 and 0x30000, give 0x80 + 0x180 = 0x200, which is 2.0 with 8 fraction bits.
            // Halving each end before the sum can lose a last bit that halving the sum would keep.
            const Lanes mean_24_8 = (left >> 9) + (right >> 9);
            // The step needs a signed shift, since it is negative for a channel that falls from
            // left to right.
            if constexpr (source == shaded_dither_24_8)
                spans_[c] =
                    spans.clipped(decltype(wide){wide.value >> 8, shift_right_signed(wide.step, 8)},
                                  left >> 8, mean_24_8);
            else
                spans_[c] = spans.clipped(
                    wide, left, source == shaded_dither ? mean_24_8 << 8 : (left + right) >> 1);
        }
    }

    Span span(int lane) const { return {cube_, spread(spans_, lane)}; }

private:
    KT_Color_Cube cube_;
    std::array<Edge_Stepper<16>, channel_count> edges_;
    Channels spans_;
};

// Flattened, so that nothing is called for a span or a pixel.
template <Scan_Rule rule, Source source>
[[gnu::flatten]] void fill_triangle(const Triangle_Span_State& state, const KT_DCI_Point* points,
                                    const KT_RGB32* colors) {
    using Face = std::conditional_t<is_shaded(source), Shaded_Face<source>, Flat_Face<source>>;
    scan_triangle<rule, Face>(state, points, state.renderer.color_cube, colors);
}

// Everything stays null if the row is not for this masking, and the merging pair stays null if the
// row never merges. A row marked either gets kernels for both maskings.
template <Fill_Rule rule, Masking masking, bool fills_pieces>
constexpr Fill_Kernels::By_Merge kernels_of() {
    Fill_Kernels::By_Merge kernels{};
    if constexpr (rule.path.masking == masking || rule.path.masking == either) {
        constexpr Scan_Rule own{.write = write_rule({rule.path.variant, rule.path.shading, masking},
                                                    rule.depth, rule.store),
                                .narrow_spans = rule.narrow_spans,
                                .fills_pieces = fills_pieces};
        kernels.own = {fill_triangle<own, rule.source>,
                       fill_triangle<own.with_pattern(rule.contrast), rule.source>};
        if constexpr (rule.merge != never) {
            constexpr Scan_Rule merging{.write = own.write.merging(),
                                        .narrow_spans = own.narrow_spans,
                                        .fills_pieces = fills_pieces};
            constexpr Source source = rule.merge == merges_opaque ? flat_opaque : rule.source;
            // A merges_solid row keeps its own patterned kernel here, so merging changes only its
            // solid fill. For the others the contrast colour goes through like_fill when merging,
            // even where the row says unblended.
            kernels.merging = {fill_triangle<merging, source>, kernels.own.patterned};
            if constexpr (rule.merge != merges_solid)
                kernels.merging.patterned = fill_triangle<merging.with_pattern(like_fill), source>;
        }
    }
    return kernels;
}

// Kernels that fill the pieces of cut triangles are made for the table of crossing triangles.
template <const auto& table, bool fills_pieces = false>
constexpr Kernel_Table<table> make_kernels() {
    // Entry n is built from row n of the table, so one row index serves both.
    return []<std::size_t... row>(std::index_sequence<row...>) {
        return Kernel_Table<table>{Fill_Kernels{kernels_of<table[row], unmasked, fills_pieces>(),
                                                kernels_of<table[row], masked, fills_pieces>()}...};
    }
    (std::make_index_sequence<std::size(table)>());
}

} // namespace zbuffer::ZBUFFER_ISA
