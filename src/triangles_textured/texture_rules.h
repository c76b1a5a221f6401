// How the textured triangles differ from one another.
#pragma once

#include "triangles_dci/scan_rule.h"
#include "triangles_textured/texture.h"

#include <array>

namespace zbuffer {

enum class Texture_Form { texture_only, modulated, lit };

// What a texel is multiplied by.
enum class Texel_Factor {
    unit,       // nothing: the texel as it is, alpha included
    colors_8_8, // the vertex colours in 8.8, under which 255 comes out as 254
    colors_257, // the vertex colours times 257 plus 1, under which 255 stays 255
    levels,     // the vertex colours, or white, in the colour cube in 24.8; then dithered
    lit_levels, // the same times the host's light, plus more light, and clamped to the cube
};

// What a texel's alpha does. A texel that is skipped keeps the pixel's depth too.
enum class Texel_Alpha { ignored, skips_when_clear, blends };

using enum Texture_Form;
using enum Texel_Factor;
using enum Texel_Alpha;

struct Texture_Rule {
    Variant variant;
    Texture_Form form;
    Texel_Alpha texel_alpha;
    Texel_Factor inside_factor;
    Narrow_Spans inside_narrow_spans; // crossing and patterned ones are like wide ones
    Texel_Factor crossing_factor;
};

// All have the fixed depth test, and none merges or tests the mask. Crossing triangles ignore the
// face pattern; lit ones never cross.
// clang-format off
inline constexpr Texture_Rule texture_rules[] = {
    // variant       form          texel_alpha       inside_factor inside_narrow_spans crossing_factor
    {rgb_z,          texture_only, ignored,          unit,         from_edges,         unit},
    {rgb_z,          modulated,    ignored,          colors_8_8,   from_edges,         colors_8_8},
    {rgb_blend_z,    texture_only, blends,           unit,         from_edges,         unit},
    {rgb_blend_z,    modulated,    blends,           colors_257,   from_edges,         colors_8_8},
    {mapped_z,       texture_only, ignored,          levels,       like_wide,          levels},
    {mapped_z,       modulated,    ignored,          levels,       like_wide,          levels},
    {mapped_z,       lit,          ignored,          lit_levels,   like_wide,          lit_levels},
    {mapped_alpha_z, texture_only, skips_when_clear, levels,       like_wide,          levels},
    {mapped_alpha_z, modulated,    skips_when_clear, levels,       like_wide,          levels},
};
// clang-format on

struct Textured_Vertex {
    Quad texel;         // u and v, in whole texels
    Quad factors;       // whole numbers, for blue, green, red and alpha
    Float_Quad offsets; // the added light
};

using Textured_Triangle_State = std::array<Textured_Vertex, 3>;

// Fills one triangle, from its three points and the values at them.
using Texture_Kernel = void(const Triangle_Span_State&, const Sampler&, const KT_DCI_Point*,
                            const Textured_Triangle_State&);

struct Texture_Kernels {
    Texture_Kernel *solid, *patterned, *crossing;
};

using Texture_Kernel_Table = std::array<Texture_Kernels, std::size(texture_rules)>;

namespace baseline {
extern const Texture_Kernel_Table texture_kernels;
}
namespace avx2 {
extern const Texture_Kernel_Table texture_kernels;
}

inline const Texture_Kernels& kernels_for(const Software_Z_Buffer& renderer, Variant variant,
                                          Texture_Form form) {
    std::size_t row = 0;
    while (texture_rules[row].variant != variant || texture_rules[row].form != form) ++row;
    return (renderer.use_avx2 ? avx2::texture_kernels : baseline::texture_kernels)[row];
}

} // namespace zbuffer
