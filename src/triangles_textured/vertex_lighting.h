// The light at the vertices of a textured triangle, as the host's materials compute it.
#pragma once

#include "triangles_textured/texture_rules.h"

namespace zbuffer {

// A white surface without light of its own tells by what the light multiplies a texel; a black one
// tells what the light adds. Both are private copies of the caller's rendition.
class Vertex_Lighting {
public:
    explicit Vertex_Lighting(const KT_Rendition& rendition);

    // The triangle with its factors multiplied, and with offsets.
    Textured_Triangle_State light(Textured_Triangle_State triangle, const KT_DCI_Point* points,
                                  const KT_Vector* normals, const KT_Color_Cube& cube) const;

private:
    Vertex_Lighting(const KT_Rendition& rendition, KT_Basic_Material material);

    KT_Rendition white_rendition_, black_rendition_;
};

} // namespace zbuffer
