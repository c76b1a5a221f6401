// How the untextured triangles inside the clip rectangle differ from one another.
#pragma once

#include "triangles_dci/scan_rule.h"

#include <array>

namespace zbuffer {

// A Gouraud triangle is filled flat, in its first colour, when both of these pairs are close.
enum class Near_Flat_Pairs {
    neighbours, // first and second, second and third
    with_first, // first and second, first and third
};
using enum Near_Flat_Pairs;

struct Fill_Rule {
    Path path;
    Source source;
    Depth depth;
    Store store;
    Merge merge;
    Narrow_Spans narrow_spans = like_wide; // under a pattern always like wide ones
    Contrast contrast = like_fill;
    Near_Flat_Pairs near_flat_pairs = neighbours;
};

// A plain RGB strip is a colorized one with a single colour. A path without a masked row ignores
// the mask. Narrow spans make no difference where nothing is interpolated.
// clang-format off
inline constexpr Fill_Rule dci_fill_rules[] = {
    // variant     shading    masking    source              depth           store                merge          narrow_spans contrast   near_flat_pairs
    {{mapped,      plain,     unmasked}, flat,               no_depth,       replace,             merges_solid},
    {{mapped,      plain,     masked},   flat,               no_depth,       replace,             merges},
    {{mapped_z,    plain,     either},   flat,               fixed_test,     replace,             never,         from_edges},

    {{rgb,         colorized, either},   flat,               no_depth,       replace,             never},
    {{rgb_blend,   colorized, unmasked}, flat,               no_depth,       blend,               merges_opaque, like_wide,   unblended},
    {{rgb_blend,   colorized, masked},   flat,               no_depth,       blend_keeping_alpha, merges},
    {{mapped,      colorized, either},   four_candidate,     no_depth,       replace,             never},
    {{rgb_z,       colorized, unmasked}, flat,               test_by_mode,   replace,             never,         from_edges},
    {{rgb_z,       colorized, masked},   flat,               fixed_test,     replace,             never,         like_wide},
    {{rgb_blend_z, colorized, unmasked}, flat,               optional_write, blend,               never,         from_edges},
    {{mapped_z,    colorized, either},   four_candidate,     fixed_test,     replace,             never,         from_edges},

    {{rgb,         gouraud,   unmasked}, shaded,             no_depth,       replace,             never,         from_edges,  like_fill, with_first},
    {{rgb,         gouraud,   masked},   shaded,             no_depth,       replace,             never,         like_wide,   like_fill, with_first},
    {{rgb_blend,   gouraud,   unmasked}, shaded_alpha,       no_depth,       blend_unless_clear,  never,         from_edges,  unblended, with_first},
    {{rgb_blend,   gouraud,   masked},   shaded_alpha,       no_depth,       blend_keeping_alpha, never,         like_wide,   like_fill, with_first},
    {{mapped,      gouraud,   either},   shaded_dither_24_8, no_depth,       replace,             never,         from_edges,  like_fill, with_first},
    {{rgb_z,       gouraud,   unmasked}, shaded,             fixed_test,     replace,             never,         from_edges,  like_fill, neighbours},
    {{rgb_z,       gouraud,   masked},   shaded,             fixed_test,     replace,             never,         like_wide,   like_fill, neighbours},
    {{rgb_blend_z, gouraud,   unmasked}, shaded_alpha,       fixed_test,     blend_unless_clear,  never,         from_edges,  like_fill, neighbours},
    {{mapped_z,    gouraud,   either},   shaded_dither,      fixed_test,     replace,             never,         from_edges,  like_fill, with_first},
};
// clang-format on

// Fills one triangle, from its three points and its one or three colours.
using Fill_Kernel = void(const Triangle_Span_State&, const KT_DCI_Point*, const KT_RGB32*);

// The kernels of one row of a table; null where it has none.
struct Fill_Kernels {
    struct By_Pattern {
        Fill_Kernel *solid, *patterned;
    };
    struct By_Merge {
        By_Pattern own, merging;
    };
    By_Merge without_mask, with_mask;
};

template <const auto& table>
using Kernel_Table = std::array<Fill_Kernels, std::size(table)>;

namespace baseline {
extern const Kernel_Table<dci_fill_rules> dci_fill_kernels;
}
namespace avx2 {
extern const Kernel_Table<dci_fill_rules> dci_fill_kernels;
}

} // namespace zbuffer
