// Materials, their textures, and the light of one distant lamp at a vertex.
#include "standin/heap.h"
#include "standin/observer.h"
#include "standin/safe_values.h"

namespace standin {
namespace {

// The defaults leave a colour as it is.
struct Light final : Cloneable<Light, KT_Counted> {
    // With no direction, `facing` is 0 and a channel of 255 comes out as 1.
    KT_Vector direction{};
    float ambient = 1;
    float diffuse = 0;
};

// Takes over the image and the flags of a `Texture` when built, and answers with that same image
// for every level and layer.
class Definition final : public Cloneable<Definition, Texture_Definition> {
public:
    explicit Definition(const Texture& texture) : image_(texture.image) {
        wrap_u = texture.wrap_u;
        wrap_v = texture.wrap_v;
        requires_host = texture.requires_host;
        modulate = texture.modulate;
    }

    KT_Shared_Image image(int /*level*/, int /*layer*/) const override {
        announce(__func__);
        return image_;
    }

private:
    KT_Shared_Image image_;
};

// Adds two terms per channel: the colour times ambient and diffuse light, and a highlight from
// `material_vector` that ignores the colour. `Vertex_Lighting` relies on this split: white with a
// zero vector yields the first term alone, black the second.
class Material final : public Cloneable<Material, KT_Material_Data> {
public:
    // Without a texture, `texture_definition` answers an empty holder.
    explicit Material(KT_Holder<Texture_Definition> texture = {}) : texture_(std::move(texture)) {
        material_vector = {0.25F, 0.25F, 0.25F}; // a soft white highlight
    }

    KT_Holder<Texture_Definition> texture_definition() const override {
        announce(__func__);
        return texture_;
    }

    // Writes three floats per normal, red first, and one alpha per normal if `alphas` is given.
    // Null `colors` means the rendition's own colour for all the vertices.
    void compute_vertex_lighting(float* out, const KT_Rendition* rendition,
                                 const KT_Vector* normals, const KT_Point* /*positions*/,
                                 const KT_RGB32* colors, const KT_Parameter* /*parameters*/,
                                 int count, float* alphas) const override {
        announce(__func__);
        if (!out || !rendition) return;
        const Color_Record& record = *(*rendition)->color;
        const Light no_light;
        // The cast is unchecked: a rendition's lighting must come from `make_light`.
        const Light& light =
            record.lighting ? static_cast<const Light&>(*record.lighting) : no_light;

        for (const KT_Vector& normal : safe_span(count, normals)) {
            const KT_RGB32 color = colors ? *colors++ : record.color;
            // A normal turned away from the lamp gives a negative product, which counts as 0 and
            // leaves the ambient light alone.
            const float facing =
                std::max(0.0F, normal.x * light.direction.x + normal.y * light.direction.y +
                                   normal.z * light.direction.z);
            // Channel 255, ambient 0.2, diffuse 0.5, facing 1 and highlight 0.25 give 0.7 + 0.25 =
            // 0.95. Nothing caps the sum at 1.
            const auto lit = [&](float channel, float highlight) {
                return channel / 255 * (light.ambient + light.diffuse * facing) +
                       highlight * facing * facing;
            };
            *out++ = lit(color.red, material_vector.x);
            *out++ = lit(color.green, material_vector.y);
            *out++ = lit(color.blue, material_vector.z);
            // `out` has already moved past this vertex, so its three values lie just behind it.
            if (Observer* watching = observer())
                watching->vertex_lit(*rendition, std::span<float, 3>(out - 3, out));
            if (alphas) *alphas++ = static_cast<float>(color.alpha) / 255;
        }
    }

private:
    KT_Holder<Texture_Definition> texture_;
};

} // namespace

KT_Holder<KT_Material_Data> make_material(const Texture& texture) {
    return make<KT_Material_Data, Material>(make<Texture_Definition, Definition>(texture));
}

KT_Holder<KT_Counted> make_light(KT_Vector direction, float ambient, float diffuse) {
    // Held as a `Light` while its fields are set. This holder still owns the object when the
    // returned one takes hold of it.
    KT_Holder<Light> holder = make<Light>();
    Light& light = holder.unique();
    light.direction = direction;
    light.ambient = ambient;
    light.diffuse = diffuse;
    return KT_Holder<KT_Counted>(&light);
}

} // namespace standin

// A material without a texture but with the default highlight, which is what `Vertex_Lighting`
// starts from.
KT_Basic_Material::KT_Basic_Material() {
    standin::announce(__func__);
    KT_Holder::operator=(standin::make<KT_Material_Data, standin::Material>());
}
