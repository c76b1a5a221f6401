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

// Of double points, while a pre-clipped action draws in buffer coordinates. Those that lie beyond
// the pre-clip's reach of `origin`, the window's true origin, are cut.
void draw_preclipped_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                 int count, const KT_Point_D* points, KT_Int_XY origin);

} // namespace zbuffer
