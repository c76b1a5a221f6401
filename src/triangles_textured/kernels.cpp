// The kernels for textured triangles. Compiled once for each instruction set.
#include "triangles_textured/textured_face.h"

#include <utility>

namespace zbuffer::ZBUFFER_ISA {
namespace {

// The signature is that of Texture_Kernel, so whatever differs between rules has to be a template
// argument. Flattening asks for the scan, the face and the writer to be inlined into one loop.
template <Scan_Rule rule, Texel_Factor factor, Texel_Alpha texel_alpha>
[[gnu::flatten]] void fill_textured_triangle(const Triangle_Span_State& state,
                                             const Sampler& sampler, const KT_DCI_Point* points,
                                             const Textured_Triangle_State& vertices) {
    using Face = Textured_Face<factor, texel_alpha>;
    scan_triangle<rule, Face>(state, points, sampler, state.renderer.color_cube, vertices);
}

// Makes the three kernels of one row. Only the crossing one fills pieces, and it has its own
// factor: modulated rgb_blend_z uses colors_257 inside but colors_8_8 when crossing.
template <Texture_Rule rule>
constexpr Texture_Kernels kernels_of() {
    // A clear texel never reaches the store, but a clear contrast colour does.
    constexpr Write_Rule write =
        write_rule({rule.variant, gouraud, unmasked}, fixed_test,
                   rule.texel_alpha == blends ? blend_unless_clear : replace);
    constexpr Scan_Rule inside{write, rule.inside_narrow_spans};
    return {fill_textured_triangle<inside, rule.inside_factor, rule.texel_alpha>,
            fill_textured_triangle<inside.with_pattern(like_fill), rule.inside_factor,
                                   rule.texel_alpha>,
            fill_textured_triangle<
                Scan_Rule{.write = write, .narrow_spans = like_wide, .fills_pieces = true},
                rule.crossing_factor, rule.texel_alpha>};
}

} // namespace

// Entries follow the order of `texture_rules`, because `kernels_for` uses the row it finds there
// as the index here. The extern declarations in texture_rules.h give this const table its external
// linkage.
constinit const Texture_Kernel_Table texture_kernels =
    []<std::size_t... row>(std::index_sequence<row...>) {
    return Texture_Kernel_Table{kernels_of<texture_rules[row]>()...};
}
(std::make_index_sequence<std::size(texture_rules)>());

} // namespace zbuffer::ZBUFFER_ISA
