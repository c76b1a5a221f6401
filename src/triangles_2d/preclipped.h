// Strips of double-precision points, which may lie too far away for an int.
#pragma once

#include "core/renderer.h"
#include "core/request.h"
#include "triangles_2d/textured_request.h"

namespace zbuffer {

// Each has the host cut the strip to what an int can hold, and passes the pieces to its 2DI slot.
void draw_preclipped_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                  const Request<plain, KT_Point_D>& strip);
void draw_preclipped_colorized_polytriangle(Software_Z_Buffer& renderer,
                                            const KT_Rendition& rendition,
                                            const Request<colorized, KT_Point_D>& strip);
void draw_preclipped_gouraud_polytriangle(Software_Z_Buffer& renderer,
                                          const KT_Rendition& rendition,
                                          const Request<gouraud, KT_Point_D>& strip);
void draw_preclipped_textured_polytriangle(Software_Z_Buffer& renderer,
                                           const KT_Rendition& rendition,
                                           const Textured_Request<KT_Point_D>& strip);

} // namespace zbuffer
