// The variants of every drawing operation, and the three ways in which a request gives its colours.
#pragma once

namespace zbuffer {

// The last differs from `mapped_z` in its textures alone.
enum class Variant { rgb_blend, rgb, mapped, rgb_blend_z, rgb_z, mapped_z, mapped_alpha_z };
using enum Variant;

constexpr bool has_depth(Variant v) {
    return v != rgb_blend && v != rgb && v != mapped;
}

constexpr bool is_mapped(Variant v) {
    return v == mapped || v == mapped_z || v == mapped_alpha_z;
}

constexpr bool is_blending(Variant v) {
    return v == rgb_blend || v == rgb_blend_z;
}

constexpr bool is_opaque_rgb(Variant v) {
    return v == rgb || v == rgb_z;
}

constexpr bool is_rgb_with_depth(Variant v) {
    return v == rgb_z || v == rgb_blend_z;
}

// Each of these twins is the variant itself where there is no other.
constexpr Variant without_depth(Variant v) {
    return is_mapped(v) ? mapped : is_blending(v) ? rgb_blend : rgb;
}

constexpr Variant with_blending(Variant v) {
    return v == rgb ? rgb_blend : v == rgb_z ? rgb_blend_z : v;
}

constexpr Variant without_blending(Variant v) {
    return v == rgb_blend ? rgb : v == rgb_blend_z ? rgb_z : v;
}

enum class Shading {
    plain,     // the rendition's colour or index
    colorized, // a colour for each segment or triangle, or a single one for all
    gouraud,   // a colour for each point
};
using enum Shading;

} // namespace zbuffer
