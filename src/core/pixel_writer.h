// The writer behind every primitive: mask, depth test and store, for one pixel or for a span.
#pragma once

#include "core/framework/fixed_point.h"
#include "core/pixel_rules.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace zbuffer {

struct Write_Rule {
    bool indices; // 8-bit pixels
    bool through_mask;
    Depth depth;
    Store store;

    constexpr Write_Rule merging() const { return {indices, through_mask, depth, merge}; }
};

constexpr Write_Rule write_rule(Path path, Depth depth, Store store) {
    return {is_mapped(path.variant), path.masking == masked, depth, store};
}

} // namespace zbuffer

namespace zbuffer::ZBUFFER_ISA {

// What a colour source offers for one pixel, or for each of a group.
template <typename Words>
struct Fragment {
    Words color;
    Words covered = ~Words{}; // elsewhere neither colour nor depth changes
    Words verbatim{};         // here the colour replaces the pixel, whatever the store rule
};

// One pixel in every buffer. Also the difference between two pixels, and so a step of a line.
struct Pixel_Cursor {
    int column, row;
    std::ptrdiff_t color_offset, depth_offset;

    // Adds `step`, and `extra` too if `take_extra` has all bits set: a branch would mispredict.
    void advance(const Pixel_Cursor& step, const Pixel_Cursor& extra, int take_extra) {
        column += step.column + (extra.column & take_extra);
        row += step.row + (extra.row & take_extra);
        color_offset += step.color_offset + (extra.color_offset & take_extra);
        depth_offset += step.depth_offset + (extra.depth_offset & take_extra);
    }
};

// Takes buffer coordinates, which the geometry has already confined to the frame. It copies what it
// needs of the renderer, since the compiler must assume that any pixel it writes might be that.
template <Write_Rule rule>
class Pixel_Writer {
public:
    using Pixel = std::conditional_t<rule.indices, std::uint8_t, Word>;

    explicit Pixel_Writer(const Software_Z_Buffer& renderer)
        : renderer_(renderer), frame_(renderer.frame), depth_test_(renderer),
          merge_colors_(renderer.merge_colors) {
        if constexpr (rule.through_mask) mask_ = Plane(renderer.mask_cache->head());
    }

    Pixel_Cursor cursor(int column, int row) const {
        return {column, row, frame_.color.offset(column, row, sizeof(Pixel)),
                frame_.depth.offset(column, row, sizeof(Depth_Cell))};
    }

    std::uint8_t* pixel(const Pixel_Cursor& at) const {
        return frame_.color.bottom_row + at.color_offset;
    }

    void write_pixel(const Pixel_Cursor& at, Word z, Word color) const {
        if (rule.through_mask && (mask_.row(at.row)[at.column >> 3] & 0x80 >> (at.column & 7)))
            return;
        write<Word>(pixel(at), depth_cell(at), z, {color});
    }

    // Columns `start` to `end` - 1, if any; `start` lies in the frame either way.
    // `colors.at(thresholds)` gives a group's Fragment, and `colors.advance()` moves to the next.
    template <typename Colors>
    void write_span(int row, int start, int end, Fixed_Interpolator<15, Lanes> z,
                    Colors colors) const {
        for (int column = start;; column += lane_count, z.advance(), colors.advance()) {
            const Pixel_Cursor at = cursor(column, row);
            // Only in a wide span are hidden groups regular enough to be worth a branch.
            if (end - start > 32 && end - column > lane_count && is_hidden(at, z.whole())) continue;
            Fragment<Lanes> group =
                colors.at(load<std::uint16_t, Lanes>(renderer_.dither.at(pixel(at), row)));
            group.covered &= is_less_signed(lane_index, splat<Lanes>(end - column));
            if constexpr (rule.through_mask) group.covered &= unmasked_lanes(column, row);
            if (frame_.width - column < lane_count) [[unlikely]]
                return write_at_end_of_row(*this, at, z.whole(), group.color, group.covered,
                                           group.verbatim);
            write(pixel(at), depth_cell(at), z.whole(), group);
            if (end - column <= lane_count) return;
        }
    }

private:
    std::uint8_t* depth_cell(const Pixel_Cursor& at) const {
        return rule.depth == no_depth ? nullptr : frame_.depth.bottom_row + at.depth_offset;
    }

    bool is_hidden(const Pixel_Cursor& at, Lanes z) const {
        if constexpr (rule.depth == no_depth) return false;
        return !any(depth_test_.passes(z, load<Depth_Cell, Lanes>(depth_cell(at))));
    }

    // A pixel that is not drawn is written back as it was, which is cheaper than a branch.
    template <typename Words>
    void write(std::uint8_t* pixels, std::uint8_t* depths, Words z,
               const Fragment<Words>& fragment) const {
        Words drawn = fragment.covered;
        if constexpr (rule.depth != no_depth) {
            const auto stored_z = load<Depth_Cell, Words>(depths);
            drawn &= depth_test_.passes(z, stored_z);
            store<Depth_Cell>(depths, select(drawn & depth_test_.writes(), z, stored_z));
        }
        if constexpr (rule.indices && rule.store == merge) {
            merge_indices(pixels, drawn, fragment.color);
        } else {
            const auto stored = load<Pixel, Words>(pixels);
            const Words combined = combine<rule.store>(merge_colors_, stored, fragment.color);
            store<Pixel>(
                pixels, select(drawn, select(fragment.verbatim, fragment.color, combined), stored));
        }
    }

    void merge_indices(std::uint8_t* pixel, Word drawn, Word index) const {
        if (drawn) store<Pixel>(pixel, merge_pixel_mapped(renderer_, *pixel, index));
    }

    void merge_indices(std::uint8_t* pixels, Lanes drawn, Lanes indices) const {
        for (int lane = 0; lane < lane_count; ++lane)
            merge_indices(pixels + lane, drawn[lane], indices[lane]);
    }

    // A group that would reach beyond its row is written to a copy of what there is of it.
    [[gnu::noinline]] static void write_at_end_of_row(Pixel_Writer writer, Pixel_Cursor at, Lanes z,
                                                      Lanes color, Lanes covered, Lanes verbatim) {
        const auto room = static_cast<std::size_t>(writer.frame_.width - at.column);
        std::array<std::uint8_t, sizeof(Lanes)> pixels{}, depths{};
        std::memcpy(pixels.data(), writer.pixel(at), room * sizeof(Pixel));
        if constexpr (rule.depth != no_depth)
            std::memcpy(depths.data(), writer.depth_cell(at), room * sizeof(Depth_Cell));
        writer.write(pixels.data(), depths.data(), z, {color, covered, verbatim});
        std::memcpy(writer.pixel(at), pixels.data(), room * sizeof(Pixel));
        if constexpr (rule.depth != no_depth)
            std::memcpy(writer.depth_cell(at), depths.data(), room * sizeof(Depth_Cell));
    }

    Lanes unmasked_lanes(int column, int row) const {
        const std::uint8_t* bytes = mask_.row(row);
        const int last_column = column + std::min(lane_count, frame_.width - column) - 1;
        const auto bits =
            static_cast<Word>((bytes[column >> 3] << 8 | bytes[last_column >> 3]) << (column & 7));
        return is_equal(splat<Lanes>(0x8000) >> lane_index & bits, Lanes{});
    }

    const Software_Z_Buffer& renderer_;
    Frame frame_;
    Plane mask_;
    Depth_Test<rule.depth> depth_test_;
    Merge_Colors merge_colors_;
};

} // namespace zbuffer::ZBUFFER_ISA
