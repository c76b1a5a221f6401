// How the untextured triangles that cross the clip rectangle differ from one another.
#pragma once

#include "triangles_dci/fill_rules.h"

namespace zbuffer {

// In all of them narrow spans are like wide ones, the contrast colour is stored like the fill, and
// the near-flat test compares neighbours. A path without a masked row ignores the mask.
// clang-format off
inline constexpr Fill_Rule crossing_fill_rules[] = {
    // variant     shading    masking    source         depth           store               merge
    {{mapped,      plain,     either},   flat,          no_depth,       replace,            merges},
    {{mapped_z,    plain,     either},   flat,          fixed_test,     replace,            never},

    {{rgb,         colorized, either},   flat,          no_depth,       replace,            never},
    {{rgb_blend,   colorized, unmasked}, flat,          no_depth,       blend_unless_clear, merges},
    {{rgb_blend,   colorized, masked},   flat,          no_depth,       blend,              merges},
    {{mapped,      colorized, either},   per_channel,   no_depth,       replace,            merges},
    {{rgb_z,       colorized, unmasked}, flat,          test_by_mode,   replace,            never},
    {{rgb_z,       colorized, masked},   flat,          fixed_test,     replace,            never},
    {{rgb_blend_z, colorized, unmasked}, flat,          optional_write, blend_unless_clear, never},
    {{mapped_z,    colorized, either},   per_channel,   fixed_test,     replace,            never},

    {{rgb,         gouraud,   either},   shaded,        no_depth,       replace,            never},
    {{rgb_blend,   gouraud,   unmasked}, shaded_alpha,  no_depth,       blend_unless_clear, never},
    {{rgb_blend,   gouraud,   masked},   shaded_alpha,  no_depth,       blend,              never},
    {{mapped,      gouraud,   either},   shaded_dither, no_depth,       replace,            never},
    {{rgb_z,       gouraud,   either},   shaded,        fixed_test,     replace,            never},
    {{rgb_blend_z, gouraud,   unmasked}, shaded_alpha,  fixed_test,     blend_unless_clear, never},
    {{mapped_z,    gouraud,   either},   shaded_dither, fixed_test,     replace,            never},
};
// clang-format on

namespace baseline {
extern const Kernel_Table<crossing_fill_rules> crossing_fill_kernels;
}
namespace avx2 {
extern const Kernel_Table<crossing_fill_rules> crossing_fill_kernels;
}

} // namespace zbuffer
