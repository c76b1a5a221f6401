// The geometry of the workloads, in a form that suits either renderer and is the same in every run.
#pragma once

#include "host/image.h"

#include <cstdint>
#include <vector>

namespace bench {

struct Vertex {
    KT_DCI_Point point;
    KT_RGB32 color;
    KT_Parameter parameter;
};

enum class Primitive { strip, polyline };

// A colorized triangle or segment takes the colour of its first vertex.
enum class Shading { colorized, gouraud, blended, textured };

struct Scene {
    Primitive primitive = Primitive::strip;
    int points_per_call = 0;
    std::vector<Vertex> vertices{};
    std::vector<std::uint32_t> indices{}; // the vertices of one call after another
};

// Three layers of jittered square cells that fill the window, one strip for each row.
Scene mesh(int cell_size);
// Random walks of 32 points that stay inside the window.
Scene polylines(int count, int longest_step);
// A lit torus of about 70,000 separate triangles, which at zoom 1 just fits the window.
Scene torus(double zoom);
// Large separate triangles, each with a vertex outside the window.
Scene crossing_triangles();
// What the window shows of separate triangles, as triangles that lie inside it.
Scene cut_to_window(const Scene& triangles);

// Every byte random.
KT_Shared_Image noise(int image_width, int image_height, KT_Image_Format format);
KT_Shared_Image texture();

// The colour with which a vertex is drawn.
inline KT_RGB32 color_of(const Vertex& vertex, Shading shading) {
    KT_RGB32 color = vertex.color;
    color.alpha = shading == Shading::blended ? 128 : 255;
    return color;
}

} // namespace bench
