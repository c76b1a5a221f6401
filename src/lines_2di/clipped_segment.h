// Segments that cross the clip rectangle: the pixels of the whole segment that lie inside it.
#pragma once

#include "lines_2di/guard_band.h"
#include "lines_dci/line_rules.h"

namespace zbuffer {

// Without a masked row here an action takes no masked walk: its crossing segments ignore the mask.
// clang-format off
inline constexpr Line_Rule clipped_line_rules[] = {
    // variant     shading    masking    source         depth         store    merge  dither_cell
    {{rgb,         plain,     either},   flat,          no_depth,     replace, merges},
    {{rgb_blend,   plain,     either},   flat,          no_depth,     blend,   merges},
    {{mapped,      plain,     either},   flat,          no_depth,     replace, merges},
    {{rgb_z,       plain,     unmasked}, flat,          test_by_mode, replace, never},
    {{rgb_z,       plain,     masked},   flat,          fixed_test,   replace, never},
    {{rgb_blend_z, plain,     unmasked}, flat,          test_by_mode, blend,   never},
    {{rgb_blend_z, plain,     masked},   flat,          fixed_test,   blend,   never},
    {{mapped_z,    plain,     unmasked}, flat,          test_by_mode, replace, never},

    {{rgb,         colorized, either},   flat,          no_depth,     replace, never},
    {{rgb_blend,   colorized, either},   flat,          no_depth,     blend,   never},
    {{mapped,      colorized, unmasked}, per_channel,   no_depth,     replace, never, from_start_row},
    {{rgb_z,       colorized, unmasked}, flat,          test_by_mode, replace, never},
    {{rgb_blend_z, colorized, unmasked}, flat,          test_by_mode, blend,   never},
    {{mapped_z,    colorized, unmasked}, per_channel,   fixed_test,   replace, never, from_start_row},

    {{rgb,         gouraud,   either},   shaded,        no_depth,     replace, never},
    {{rgb_blend,   gouraud,   either},   shaded_alpha,  no_depth,     blend,   never},
    {{mapped,      gouraud,   unmasked}, shaded_dither, no_depth,     replace, never, from_start_row},
    {{rgb_z,       gouraud,   either},   shaded,        fixed_test,   replace, never},
    {{rgb_blend_z, gouraud,   either},   shaded_alpha,  fixed_test,   blend,   never},
    {{mapped_z,    gouraud,   unmasked}, shaded_dither, fixed_test,   replace, never, from_start_row},
};
// clang-format on

// Both ends lie in the guard band, and `visible` in the window.
template <Path path>
void draw_clipped_segment(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          const KT_Int_Rectangle& visible, const Segment& segment) {
    const Line_Stepper line =
        classify_line(segment[0].point, segment[1].point, Start_Correction::off);
    const Step_Range steps = visible_steps(line, visible);
    if (steps.first >= steps.end) return;
    with_line_painter<clipped_line_rules, path>(renderer, rendition, [&](const auto painter) {
        painter.rasterize_segment(line, steps,
                                  {renderer.color_cube, segment[0], segment[1], line.length});
    });
}

} // namespace zbuffer
