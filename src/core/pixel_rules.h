// The pixel rules: alpha blend, merge control, depth test and the two dithers.
#pragma once

#include "core/framework/lanes.h"
#include "core/path.h"
#include "core/renderer.h"

#include <bit>

namespace zbuffer {

inline constexpr Word alpha_bits = 0xFF000000;

// The channels of a colour in a Quad, in the order of its bytes.
using Channel = int;
inline constexpr Channel blue = 0, green = 1, red = 2, alpha = 3;

constexpr Word to_word(KT_RGB32 color) {
    return std::bit_cast<Word>(color);
}

// Merge control for palette indices: the AND is that of their colours, so it needs the host.
Word merge_pixel_mapped(const Software_Z_Buffer& renderer, Word stored, Word index);

} // namespace zbuffer

namespace zbuffer::ZBUFFER_ISA {

// Each of blue, green and red: (source * alpha + stored * (255 - alpha)) / 255. No alpha byte.
template <typename Words>
Words blend_channels(Words source, Words stored) {
    const Words weight = source >> 24;
    const auto mix = [&](Words source_halves, Words stored_halves) {
        return divide_halves_by_255(scale_halves(source_halves, weight) +
                                    scale_halves(stored_halves, weight ^ 255));
    };
    const Words blue_and_red = mix(source & 0x00FF00FF, stored & 0x00FF00FF);
    return blue_and_red | mix(source >> 8 & 255, stored >> 8 & 255) << 8;
}

// The background takes the colour, an equal colour stays, and any other is ANDed with it. What has
// been drawn never looks like background.
template <typename Words>
Words merge_pixel_rgb(const Merge_Colors& colors, Words stored, Words color) {
    const auto background = splat<Words>(colors.background_color);
    const Words on_background = is_equal(stored, background);
    const Words merged = ((stored | on_background) & color) | alpha_bits;
    const Words distinct =
        select(is_equal(merged, background), splat<Words>(colors.near_color), merged);
    return select(is_equal(stored, color) & ~on_background, stored, distinct);
}

// What a 32-bit pixel becomes.
template <Store rule, typename Words>
Words combine(const Merge_Colors& merge_colors, Words stored, Words color) {
    if constexpr (rule == replace) return color;
    if constexpr (rule == merge) return merge_pixel_rgb(merge_colors, stored, color);
    const Words channels = blend_channels(color, stored);
    if constexpr (rule == blend_unless_clear)
        return select(is_equal(color >> 24, Words{}), stored, channels | alpha_bits);
    if constexpr (rule == blend_keeping_alpha)
        return channels | ((stored | is_equal(color >> 24, splat<Words>(255))) & alpha_bits);
    return channels | alpha_bits;
}

template <Depth rule>
class Depth_Test {
public:
    explicit Depth_Test(const Software_Z_Buffer& renderer)
        : flip_(renderer.z_buffer_test == when_farther ? all_bits : 0),
          limit_(renderer.z_buffer_test == when_nearer ? 0 : flip_ | 1),
          writes_(renderer.z_buffer_write ? all_bits : 0) {}

    // With d = z - stored, the three modes are d < 0, ~d < -1 and d < 1.
    template <typename Words>
    Words passes(Words z, Words stored) const {
        if constexpr (rule == test_by_mode)
            return is_less_signed((z - stored) ^ flip_, splat<Words>(limit_));
        return ~is_less_signed(stored, z);
    }

    Word writes() const { return rule == fixed_test ? all_bits : writes_; }

private:
    static constexpr int when_nearer = 1, when_farther = 5; // any other mode: when not farther

    Word flip_, limit_, writes_;
};

template <typename Words>
Words channel_of(Words colors, Channel c) {
    return colors >> (8 * c) & 255;
}

inline Quad cube_scales(const KT_Color_Cube& cube) {
    return Quad{static_cast<Word>(cube.scale_b), static_cast<Word>(cube.scale_g),
                static_cast<Word>(cube.scale_r), 0};
}

// A colour's channels times the cube's scales: 256 of these make one level.
inline Quad cube_coordinates(const KT_Color_Cube& cube, KT_RGB32 color) {
    return unpack_bytes(to_word(color)) * cube_scales(cube);
}

// The index of three levels, in eight bits. A level of blue counts one, whatever `step_b` is.
template <typename Words>
Words cube_index(const KT_Color_Cube& cube, Words red_level, Words green_level, Words blue_level) {
    return (multiply_short(red_level, splat<Words>(cube.step_r)) +
            multiply_short(green_level, splat<Words>(cube.step_g)) + blue_level +
            static_cast<Word>(cube.base_index)) &
           255;
}

// The per-channel dither: the threshold rounds each level, of 16 fraction bits, up or down.
template <typename Words>
Words dither_channels(const KT_Color_Cube& cube, Words r, Words g, Words b, Words threshold) {
    return cube_index(cube, (r + threshold) >> 16, (g + threshold) >> 16, (b + threshold) >> 16);
}

// One colour for many pixels. The two dithers differ in where a channel rounds up, and in the
// step that blue then takes.
template <Source source>
class Flat_Color {
public:
    Flat_Color(const KT_Color_Cube& cube, KT_RGB32 color) {
        if constexpr (source == flat || source == flat_opaque) {
            base_ = to_word(color) | (source == flat_opaque ? alpha_bits : 0);
        } else {
            const Quad levels =
                (cube_coordinates(cube, color) << 8) + (source == four_candidate ? 1 : 128);
            base_ =
                cube_index<Word>(cube, levels[red] >> 16, levels[green] >> 16, levels[blue] >> 16);
            highest_unraised_ = ~levels & 0xFFFF;
            steps_ = Quad{static_cast<Word>(source == four_candidate ? cube.step_b : 1),
                          static_cast<Word>(cube.step_g), static_cast<Word>(cube.step_r), 0};
        }
    }

    template <typename Words>
    Words at(Words threshold) const {
        if constexpr (source == flat || source == flat_opaque) return splat<Words>(base_);
        const auto raise = [&](Channel c) {
            return is_less_signed(splat<Words>(highest_unraised_[c]), threshold) & steps_[c];
        };
        return (raise(red) + raise(green) + raise(blue) + base_) & 255;
    }

private:
    Word base_;
    Quad highest_unraised_{}, steps_{};
};

} // namespace zbuffer::ZBUFFER_ISA
