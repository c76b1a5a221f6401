// Materials: the source of a face's texture and of the light at its vertices.
#pragma once

#include "host/image.h"

class KT_Rendition;

class KORVEL_API Texture_Definition : public KT_Counted {
public:
    static constexpr int wrap_clip = 0; // nothing is drawn outside the image
    static constexpr int wrap_repeat = 2;

    virtual KT_Shared_Image image(int level, int layer) const = 0;

    int wrap_u = wrap_repeat;
    int wrap_v = wrap_repeat;
    bool requires_host = false;
    bool modulate = false; // texels are multiplied by the vertex colours
};

class KORVEL_API KT_Material_Data : public KT_Counted {
public:
    // Empty when the material has no texture.
    virtual KT_Holder<Texture_Definition> texture_definition() const = 0;

    // Writes the red, green and blue light at each of `count` normals; 1.0 is full intensity.
    virtual void compute_vertex_lighting(float* out, const KT_Rendition* rendition,
                                         const KT_Vector* normals, const KT_Point* positions,
                                         const KT_RGB32* colors, const KT_Parameter* parameters,
                                         int count, float* alphas) const = 0;

    KT_Vector material_vector{}; // the light that the surface adds whatever its colour
};

// Holds a new material with the host's defaults.
class KORVEL_API KT_Basic_Material : public KT_Holder<KT_Material_Data> {
public:
    KT_Basic_Material();
};
