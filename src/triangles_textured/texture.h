// A rendition's texture: how it is had from the host, and how a texel is found in it.
#pragma once

#include "core/framework/lanes.h"
#include "host/rendition.h"

#include <cstdint>
#include <limits>

namespace zbuffer {

// Empty when there is no material, or the material has no texture.
inline KT_Holder<Texture_Definition> get_texture_definition(const KT_Rendition& rendition) {
    const KT_Holder<KT_Material_Data>& material = rendition->color->material;
    return material ? material->texture_definition() : KT_Holder<Texture_Definition>();
}

// Empty too when it is no image that can be sampled.
inline KT_Shared_Image get_texture_image(const KT_Holder<Texture_Definition>& definition) {
    KT_Shared_Image image = definition ? definition->image(0, 0) : KT_Shared_Image();
    const bool usable =
        image && image->format == KT_Image_Format::rgb32 && image->width > 0 && image->height > 0 &&
        std::int64_t{image->pitch} * image->height <= std::numeric_limits<std::int32_t>::max();
    return usable ? std::move(image) : KT_Shared_Image();
}

// Holds both references for a call, and releases the image first.
struct Texture {
    explicit Texture(const KT_Rendition& rendition)
        : definition(get_texture_definition(rendition)), image(get_texture_image(definition)) {}

    KT_Holder<Texture_Definition> definition;
    KT_Shared_Image image;
};

// Sizes are meant to be powers of two. With any other, the masks still stay inside the image.
struct Sampler {
    Sampler(const Texture_Definition& definition, const Image_Data& image)
        : bottom_row(image.rows_top_down[image.height - 1]),
          pitch(image.pitch), size{static_cast<float>(image.width),
                                   static_cast<float>(image.height), 0, 0},
          u_wrap_mask(image.width - 1), v_wrap_mask(image.height - 1),
          u_outside_mask(definition.wrap_u == Texture_Definition::wrap_repeat ? 0 : ~u_wrap_mask),
          v_outside_mask(definition.wrap_v == Texture_Definition::wrap_repeat ? 0 : ~v_wrap_mask) {}

    const std::uint8_t* bottom_row;
    Word pitch;
    Float_Quad size;
    Word u_wrap_mask, v_wrap_mask, u_outside_mask, v_outside_mask;
};

} // namespace zbuffer
