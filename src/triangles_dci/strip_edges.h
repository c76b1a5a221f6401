// The edges-only mode: every edge of every triangle of a strip, as polylines that clip.
#pragma once

#include "core/renderer.h"

namespace zbuffer {

// The arguments are an action's own, unchecked.
void draw_dci_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition, int count,
                          const KT_DCI_Point* points);

// Of float points, which may lie farther away than an int can reach.
void draw_2d_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition, int count,
                         const KT_Point* points);

} // namespace zbuffer
