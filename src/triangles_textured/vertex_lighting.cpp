// Prepares the two renditions, and asks their materials for light.
#include "triangles_textured/vertex_lighting.h"

namespace zbuffer {
namespace {

// Asks a default material, not the rendition's own, how light changes a vertex. The constructor
// prepares a white and a black copy of the rendition, and `light` then queries both for each
// vertex: the white answer scales the factors, the black one becomes the offsets.
constexpr KT_RGB32 white{255, 255, 255, 255}, black{0, 0, 0, 255};

void set_material_vector(KT_Basic_Material& material, const KT_Vector& vector) {
    // Compares first, so that a material which already has this vector is left alone and `unique`
    // is not called.
    const KT_Vector& now = material->material_vector;
    if (now.x != vector.x || now.y != vector.y || now.z != vector.z)
        material.unique().material_vector = vector;
}

void set_rendition_material(KT_Rendition& rendition, const KT_Basic_Material& material) {
    Color_Record& colors = rendition.unique().color.unique();
    colors.alternate_material = material;
    colors.material = material;
}

// In the order of a colour's bytes.
Float_Quad light_at(const KT_Rendition& rendition, const KT_Vector& normal) {
    // The material writes red, green, blue; the result is turned to blue, green, red. The fourth
    // lane is 0, so multiplying by it clears the fourth factor.
    std::array<float, 3> light{};
    rendition->color->material->compute_vertex_lighting(light.data(), &rendition, &normal, nullptr,
                                                        nullptr, nullptr, 1, nullptr);
    return Float_Quad{light[2], light[1], light[0], 0};
}

} // namespace

Vertex_Lighting::Vertex_Lighting(const KT_Rendition& rendition)
    : Vertex_Lighting(rendition, KT_Basic_Material()) {}

Vertex_Lighting::Vertex_Lighting(const KT_Rendition& rendition, KT_Basic_Material material)
    : white_rendition_(rendition), black_rendition_(rendition) {
    white_rendition_.set_color(white, false);
    black_rendition_.set_color(black, false);
    // The order counts: black takes the material with its highlight, and only then is the vector
    // zeroed for white.
    set_rendition_material(black_rendition_, material);
    set_material_vector(material, {0, 0, 0});
    set_rendition_material(white_rendition_, material);
}

Textured_Triangle_State Vertex_Lighting::light(Textured_Triangle_State triangle,
                                               const KT_DCI_Point* points, const KT_Vector* normals,
                                               const KT_Color_Cube& cube) const {
    const std::array<int, 3> order = sort_by_y(points);
    for (const int k : order) {
        Quad& factors = triangle[k].factors;
        // A factor of 200 under a light of 0.5 becomes 100.
        factors = truncate(to_float(factors) * light_at(white_rendition_, normals[k]));
    }
    // A light of 1 thus adds as much as white measures in the cube.
    const Float_Quad full_scale = to_float(cube_coordinates(cube, white));
    for (const int k : order)
        triangle[k].offsets = light_at(black_rendition_, normals[k]) * full_scale;
    return triangle;
}

} // namespace zbuffer
