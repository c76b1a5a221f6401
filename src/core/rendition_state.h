// The questions that entry rules ask of a rendition.
#pragma once

#include "core/variant.h"
#include "host/rendition.h"

namespace zbuffer {

// Whether a variant must leave the request to its twin without depth.
inline bool depth_is_off(Variant variant, const KT_Rendition& rendition) {
    return has_depth(variant) && !rendition->window->depth_enable;
}

inline bool has_option(const KT_Rendition& rendition, int advanced_option) {
    return (rendition->misc->advanced_options.flags & advanced_option) != 0;
}

// Whether an opaque variant must leave a face or an image to its blending twin.
inline bool wants_blending(Variant variant, const KT_Rendition& rendition) {
    return is_opaque_rgb(variant) && has_option(rendition, KT_Advanced_Options::transparency);
}

// Whether a variant draws the edges of a strip in place of its faces.
inline bool wants_edges_only(Variant variant, const KT_Rendition& rendition) {
    return is_rgb_with_depth(variant) && has_option(rendition, KT_Advanced_Options::edges_only);
}

inline bool is_wide_or_patterned(const KT_Rendition& rendition) {
    return rendition->line->pattern != 0 || rendition->line->weight > 1;
}

inline bool has_host_pattern(const KT_Rendition& rendition) {
    return rendition->face->pattern > Face_Record::user;
}

// What a flat source stores for one of the rendition's own colours: the colour, or its index.
inline KT_RGB32 own_color(Variant variant, KT_RGB32 color, int index) {
    return is_mapped(variant) ? KT_RGB32{static_cast<std::uint8_t>(index), 0, 0, 0} : color;
}

inline KT_RGB32 drawing_color(Variant variant, const KT_Rendition& rendition) {
    return own_color(variant, rendition->color->color, rendition->color->color_index);
}

constexpr KT_RGB32 made_opaque(KT_RGB32 color) {
    color.alpha = 255;
    return color;
}

} // namespace zbuffer
