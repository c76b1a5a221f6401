// Textured strips, inside the clip rectangle and across it.
#pragma once

#include "triangles_2d/textured_request.h"
#include "triangles_textured/texture_rules.h"

namespace zbuffer {

// `strip.colors` is null unless they modulate the texture; a lit strip has normals. Variant and
// form only choose a kernel here, so they need not be template arguments.
void rasterize_textured_strip(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                              Variant variant, Texture_Form form, const Textured_Request<>& strip);
void draw_2di_textured_strip(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                             Variant variant, Texture_Form form, const Textured_Request<>& strip);

} // namespace zbuffer
