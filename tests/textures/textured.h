// Textured strips, and a canvas that draws them through any of the five textured slots.
#pragma once

#include "tests/support/canvas.h"

#include <cstring>
#include <gtest/gtest.h>

namespace testing_support {

inline constexpr Variant textured_variants[] = {rgb_z, rgb_blend_z, mapped_z, mapped_alpha_z};
inline constexpr std::uint32_t white = 0xFFFFFFFF;

// The kinds of points, by the numbers of their slots.
enum Points : std::size_t { points_2d = 32, points_dc, points_2di, points_dci, points_preclipped };
inline constexpr Points all_points[] = {points_2d, points_dc, points_2di, points_dci,
                                        points_preclipped};

// The two ways in which a triangle is filled.
enum Path { inside, crossing };

struct Vertex {
    double x, y, z;
    float u = 0, v = 0;
    std::uint32_t color = white;
};

// An empty array is passed as null.
struct Strip {
    // Records beyond a vertex's first hold values that would show if they were read.
    Strip(const std::vector<Vertex>& vertices, int width = 1)
        : count(static_cast<int>(vertices.size())), parameter_width(width) {
        const auto whole = [](double value) {
            return value > -2e9 && value < 2e9 ? static_cast<int>(value) : INT32_MIN;
        };
        for (const auto& [x, y, z, u, v, color] : vertices) {
            integers.push_back({whole(x), whole(y), whole(z)});
            floats.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            doubles.push_back({x, y, z});
            colors.push_back(argb(color));
            parameters.push_back({u, v, 0.6F});
            parameters.insert(parameters.end(), width - 1, {0.3F, 0.7F, 0.6F});
        }
    }
    Strip(std::initializer_list<Vertex> vertices) : Strip(std::vector(vertices)) {}

    int count, parameter_width;
    std::vector<KT_DCI_Point> integers;
    std::vector<KT_Point> floats;
    std::vector<KT_Point_D> doubles;
    std::vector<KT_RGB32> colors;
    std::vector<KT_Parameter> parameters;
    std::vector<float> w;
    std::vector<KT_Vector> normals;
};

// The rectangle from `low` to `high`; each row takes its colour and depth from the two of them.
inline Strip rectangle(const Vertex& low, const Vertex& high, int parameter_width = 1) {
    return {{low,
             {high.x, low.y, low.z, high.u, low.v, low.color},
             {low.x, high.y, high.z, low.u, high.v, high.color},
             high},
            parameter_width};
}

// Top row first. The rows are padded, as a host's may be.
inline KT_Shared_Image image_of(int width, const std::vector<std::uint32_t>& texels) {
    const int height = static_cast<int>(texels.size()) / width;
    KT_Shared_Image image(width, height, KT_Image_Format::rgb32, 4 * width + 4);
    for (int row = 0; row < height; ++row)
        std::memcpy(image->rows_top_down[row], &texels[row * width], 4 * width);
    return image;
}

inline KT_Shared_Image random_image(Random& random, int width, int height) {
    std::vector<std::uint32_t> texels(width * height);
    for (std::uint32_t& texel : texels) {
        texel = random.word();
        if (random.one_in(2)) texel = random.one_in(3) ? texel & 0xFFFFFF : texel | 0xFF000000;
    }
    return image_of(width, texels);
}

inline Vertex random_vertex(Random& random, const KT_Int_Rectangle& area) {
    const auto [x, y, z] = random.point(area);
    const auto coordinate = [&] { return static_cast<float>(random.between(-100, 200)) / 100; };
    return {1.0 * x, 1.0 * y, 1.0 * z, coordinate(), coordinate(), random.word()};
}

inline Strip random_strip(Random& random, int count, const KT_Int_Rectangle& area,
                          int parameter_width = 1) {
    std::vector<Vertex> vertices(count);
    for (Vertex& vertex : vertices) vertex = random_vertex(random, area);
    return {vertices, parameter_width};
}

// Has "Enable Tiling" on, and starts with a white texture.
class Textured_Canvas : public Canvas {
public:
    Textured_Canvas(const Variant& variant, int width, int height, KT_Int_XY origin = {},
                    const char* module = module_path)
        : Canvas(variant, width, height, origin, module) {
        set_option("Enable Tiling", true);
        establish();
        use({image_of(1, {white})});
    }

    void use(const standin::Texture& texture) {
        colors().material = standin::make_material(texture);
    }

    void use(const KT_Color_Cube& cube) {
        data().requested_renderer_options.set_palette(
            standin::make_palette(std::vector<KT_RGB32>(256), cube));
        establish();
    }

    // Lights the faces from the direction of z, and turns the strip towards the light.
    void light(Strip& strip, float ambient, float diffuse) {
        colors().lighting = standin::make_light({0, 0, 1}, ambient, diffuse);
        strip.normals.assign(strip.integers.size(), {0, 0, 1});
    }

    void draw(Points kind, const Strip& strip) {
        const auto or_null = [](const auto& all) { return all.empty() ? nullptr : all.data(); };
        const auto call = [&](auto slot, const auto& points) {
            Canvas::draw(slot, strip.count, or_null(points), or_null(strip.colors),
                         or_null(strip.parameters), strip.parameter_width, or_null(strip.w),
                         or_null(strip.normals));
        };
        switch (kind) {
        case points_2d: return call(slot::draw_2d_textured_polytriangle, strip.floats);
        case points_dc: return call(slot::draw_dc_textured_polytriangle, strip.floats);
        case points_2di: return call(slot::draw_2di_textured_polytriangle, strip.integers);
        case points_dci: return call(slot::draw_dci_textured_polytriangle, strip.integers);
        case points_preclipped:
            return call(slot::draw_preclipped_textured_polytriangle, strip.doubles);
        }
    }

    // No triangle fills its last row, so clipping that row off loses nothing, yet every triangle
    // that reaches it then crosses the clip rectangle.
    void draw(Path path, const Strip& strip) {
        if (path == inside) return draw(points_dci, strip);
        const KT_Rendition unclipped = state;
        window().clip_rect.ymax = strip.integers.back().y - 1;
        draw(points_2di, strip);
        state = unclipped;
    }

    // What a strip leaves in empty buffers.
    template <typename Route>
    Snapshot drawn(Route route, const Strip& strip) {
        fill(0);
        draw(route, strip);
        return snapshot();
    }

    bool untouched() const {
        const auto cells = static_cast<std::size_t>(color_buffer->width * color_buffer->height);
        return snapshot() == Snapshot{std::vector(cells, 0U), std::vector(cells, 0xFFFFU)};
    }
};

} // namespace testing_support
