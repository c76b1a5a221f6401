// How the polylines inside the clip rectangle differ from one another.
#pragma once

#include "lines_dci/line_painter.h"

namespace zbuffer {

// What becomes of a Gouraud segment whose two colours are close.
enum class Close_Colors {
    interpolated,
    flat_segment,  // drawn as a colorized segment in its start colour
    flat_polyline, // the same as a polyline of its own, so with its end point
};

// The values of the point that ends a polyline.
enum class Final_Point {
    last_vertex,   // its own depth; its own colour, or that of the last segment
    stepped_color, // the colour that the last segment's steps arrive at
    stepped,       // and the depth too; after a segment without length, those of its start
};

using enum Close_Colors;
using enum Final_Point;

struct Line_Rule {
    Path path;
    Source source;
    Depth depth;
    Store store;
    Merge merge;
    Dither_Cell dither_cell = by_address;
    Close_Colors close_colors = interpolated;
    Final_Point final_point = last_vertex;
};

// A plain RGB polyline is a colorized one with a single colour. A path without a masked row
// ignores the mask.
// clang-format off
inline constexpr Line_Rule dci_line_rules[] = {
    // variant     shading    masking    source          depth         store    merge  dither_cell close_colors   final_point
    {{mapped,      plain,     either},   flat,           no_depth,     replace, merges},
    {{mapped_z,    plain,     either},   flat,           fixed_test,   replace, never},

    {{rgb,         colorized, either},   flat,           no_depth,     replace, merges},
    {{rgb_blend,   colorized, either},   flat,           no_depth,     blend,   merges},
    {{mapped,      colorized, unmasked}, four_candidate, no_depth,     replace, never},
    {{rgb_z,       colorized, unmasked}, flat,           test_by_mode, replace, never},
    {{rgb_z,       colorized, masked},   flat,           fixed_test,   replace, never},
    {{rgb_blend_z, colorized, unmasked}, flat,           test_by_mode, blend,   never},
    {{rgb_blend_z, colorized, masked},   flat,           fixed_test,   replace, never},
    {{mapped_z,    colorized, unmasked}, four_candidate, fixed_test,   replace, never},
    {{mapped_z,    colorized, masked},   four_candidate, fixed_test,   replace, never, by_column},

    {{rgb,         gouraud,   unmasked}, shaded,         no_depth,     replace, never, by_address, flat_segment,  last_vertex},
    {{rgb_blend,   gouraud,   unmasked}, shaded_alpha,   no_depth,     blend,   never, by_address, flat_segment,  last_vertex},
    {{mapped,      gouraud,   unmasked}, shaded_dither,  no_depth,     replace, never, by_address, flat_polyline, stepped_color},
    {{rgb_z,       gouraud,   unmasked}, shaded,         fixed_test,   replace, never, by_address, interpolated,  last_vertex},
    {{rgb_blend_z, gouraud,   unmasked}, shaded_alpha,   fixed_test,   blend,   never, by_address, interpolated,  last_vertex},
    {{mapped_z,    gouraud,   unmasked}, shaded_dither,  fixed_test,   replace, never, by_address, flat_polyline, stepped_color},

    {{rgb,         gouraud,   masked},   shaded,         no_depth,     replace, never, by_column,  interpolated,  stepped},
    {{rgb_blend,   gouraud,   masked},   shaded,         no_depth,     replace, never, by_column,  interpolated,  stepped},
    {{mapped,      gouraud,   masked},   shaded_dither,  no_depth,     replace, never, by_column,  interpolated,  stepped},
    {{rgb_z,       gouraud,   masked},   shaded,         fixed_test,   replace, never, by_column,  interpolated,  stepped},
    {{rgb_blend_z, gouraud,   masked},   shaded,         fixed_test,   replace, never, by_column,  interpolated,  stepped},
    {{mapped_z,    gouraud,   masked},   shaded_dither,  fixed_test,   replace, never, by_column,  interpolated,  stepped},
};
// clang-format on

// Calls `draw` with the painter of a path: a merging one, if the path obeys merge control.
template <const auto& table, Path path, typename Draw>
void with_line_painter(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                       Draw draw) {
    constexpr Line_Rule rule = row_of(table, path);
    constexpr Write_Rule own = write_rule(path, rule.depth, rule.store);
    if constexpr (rule.merge == merges)
        if (merge_control_on(renderer, rendition))
            return draw(Line_Painter<own.merging(), rule.source, rule.dither_cell>(renderer));
    draw(Line_Painter<own, rule.source, rule.dither_cell>(renderer));
}

} // namespace zbuffer
