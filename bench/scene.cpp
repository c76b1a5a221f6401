// Generates the scenes from a fixed seed.
#include "bench/scene.h"

#include "bench/pass.h"
#include "host/drawing.h"
#include "standin/standin.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <random>

namespace bench {
namespace {

// A power of two, so that dividing a coordinate by it is exact in a float.
constexpr int texture_size = 256;

// The engine is always default-constructed, so each Random repeats the same sequence. Adding or
// reordering calls changes everything that is generated after them.
class Random {
public:
    std::uint32_t word() { return static_cast<std::uint32_t>(engine_()); }
    // Both ends are included: `between(-4, 4)` takes the word modulo 9 and subtracts 4. `low` must
    // not exceed `high`. Unlike the standard distributions, this gives the same numbers with every
    // library.
    int between(int low, int high) { return low + static_cast<int>(word() % (high - low + 1U)); }

    // A random depth and colour; the texture lies at one texel a pixel.
    Vertex vertex(int x, int y) {
        // The depth stops at 65,534, so a drawn pixel can always be told from a cleared one.
        // Braces evaluate from left to right, which fixes the order of the two random words. The
        // random alpha does not matter, as `color_of` replaces it.
        return {{x, y, between(0, cleared_depth - 1)},
                std::bit_cast<KT_RGB32>(word()),
                {static_cast<float>(x) / texture_size, static_cast<float>(y) / texture_size, 0}};
    }

private:
    std::mt19937 engine_;
};

void append(Scene& scene, const Vertex& vertex) {
    scene.indices.push_back(static_cast<std::uint32_t>(scene.vertices.size()));
    scene.vertices.push_back(vertex);
}

// The point at angle `a` round the hole and `b` round the tube, seen and lit obliquely.
Vertex torus_vertex(double a, double b, double zoom) {
    // A rotation about the x axis: 0.6² + 0.8² = 1, so lengths are kept and the normal below
    // remains a unit vector.
    const auto tilted = [&](double radius, double up) {
        const double y = radius * std::sin(a);
        return KT_Point_D{radius * std::cos(a), 0.6 * y + 0.8 * up, 0.8 * y - 0.6 * up};
    };
    const KT_Point_D normal = tilted(std::cos(b), std::sin(b));
    // The ring has a radius of 500 and the tube one of 220. Tilted, the torus reaches 0.6 * 500 +
    // 220 = 520 up and down, just within half the height of 540. Its z reaches 0.8 * 500 + 220 =
    // 620, so the depths stay between 1,768 and 63,768 and fit in 16 bits.
    const KT_Point_D point = tilted(500 + 220 * std::cos(b), 220 * std::sin(b));
    // The direction of the light is a unit vector too, so `light` runs from 0.2, on the sides
    // turned away, to 1, and no channel can overflow its byte.
    const double light =
        0.2 + 0.8 * std::max(0.0, -0.48 * normal.x + 0.6 * normal.y - 0.64 * normal.z);
    const auto lit = [&](int channel) { return static_cast<std::uint8_t>(channel * light); };
    // Zooming closes in on the near side of the ring, not on the hole.
    return {{static_cast<int>(width / 2 + zoom * point.x),
             static_cast<int>(height / 2 + zoom * point.y + (zoom - 1) * 300),
             static_cast<int>(32768 + 50 * point.z)},
            {lit(90), lit(180), lit(250), 255},
            {}};
}

} // namespace

Scene mesh(int cell_size) {
    // Rounds up to whole cells and adds the closing line of vertices. Cells of 16 pixels give 121
    // columns and 69 rows, and strips of 242 points.
    const int columns = (width + cell_size - 1) / cell_size + 1;
    const int rows = (height + cell_size - 1) / cell_size + 1;
    Scene scene{Primitive::strip, 2 * columns};
    Random random;
    // The outermost vertices stay on the window's edge.
    const auto place = [&](int line, int lines, int size) {
        if (line == 0) return 0;
        if (line == lines - 1) return size - 1;
        // A vertex moves by at most a quarter of a cell, so neighbours cannot change places. The
        // limit keeps a last, incomplete cell inside the window.
        return std::min(line * cell_size + random.between(-cell_size / 4, cell_size / 4), size - 1);
    };
    for (int layer = 0; layer < 3; ++layer)
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const auto index = static_cast<std::uint32_t>(scene.vertices.size());
                // Pairs each vertex with the one a row earlier, which yields the zigzag of a strip
                // with exactly `points_per_call` indices. The first row of a layer has no partner
                // there and adds none, so layers are not joined.
                if (row > 0) scene.indices.insert(scene.indices.end(), {index - columns, index});
                const int x = place(column, columns, width);
                const int y = place(row, rows, height);
                scene.vertices.push_back(random.vertex(x, y));
            }
    return scene;
}

Scene polylines(int count, int longest_step) {
    Scene scene{Primitive::polyline, 32};
    Random random;
    // Limits the range before drawing from it, rather than the result: from x = 0 with a longest
    // step of 10, the next x lies between 0 and 10.
    const auto step = [&](int from, int size) {
        return random.between(std::max(from - longest_step, 0),
                              std::min(from + longest_step, size - 1));
    };
    for (int line = 0; line < count; ++line) {
        int x = random.between(0, width - 1);
        int y = random.between(0, height - 1);
        for (int point = 0; point < scene.points_per_call; ++point) {
            append(scene, random.vertex(x, y));
            x = step(x, width);
            y = step(y, height);
        }
    }
    return scene;
}

Scene torus(double zoom) {
    // 280 * 125 = 35,000 vertices, with two triangles for each.
    constexpr std::uint32_t rings = 280, sides = 125;
    constexpr double turn = 2 * std::numbers::pi;
    Scene scene{Primitive::strip, 3};
    for (std::uint32_t ring = 0; ring < rings; ++ring)
        for (std::uint32_t side = 0; side < sides; ++side) {
            scene.vertices.push_back(torus_vertex(turn * ring / rings, turn * side / sides, zoom));
            const auto corner = [&](std::uint32_t along, std::uint32_t around) {
                // The remainders close the surface: the last ring is joined to ring 0, and the
                // last side to side 0. Some indices therefore name vertices that are only added
                // later in the loop.
                return (ring + along) % rings * sides + (side + around) % sides;
            };
            scene.indices.insert(scene.indices.end(), {corner(0, 0), corner(1, 0), corner(0, 1),
                                                       corner(0, 1), corner(1, 0), corner(1, 1)});
        }
    return scene;
}

Scene crossing_triangles() {
    Scene scene{Primitive::strip, 3};
    Random random;
    // Half a window beyond either edge: from -960 to 2880 for the width.
    const auto anywhere = [&](int size) { return random.between(-size / 2, size + size / 2); };
    for (int triangle = 0; triangle < 32; ++triangle)
        for (int corner = 0; corner < 3; ++corner) {
            // The first corner is drawn again until its x is outside the window, which ensures
            // that each triangle has at least one vertex there. The other two may fall anywhere.
            int x = anywhere(width);
            const int y = anywhere(height);
            while (corner == 0 && x >= 0 && x < width) x = anywhere(width);
            append(scene, random.vertex(x, y));
        }
    return scene;
}

Scene cut_to_window(const Scene& triangles) {
    Scene scene{Primitive::strip, 3};
    for (std::size_t first = 0; first < triangles.indices.size(); first += 3) {
        KT_Point_D corners[3];
        // Cutting a triangle at four edges adds at most one corner for each, so 7 of the 8 places
        // can be needed.
        KT_DCI_Point points[8];
        KT_RGB32 corner_colors[3], colors[8];
        KT_Parameter corner_parameters[3], parameters[8];
        for (int i = 0; i < 3; ++i) {
            const auto& [point, color, parameter] =
                triangles.vertices[triangles.indices[first + i]];
            corners[i] = {1.0 * point.x, 1.0 * point.y, 1.0 * point.z};
            corner_colors[i] = color;
            corner_parameters[i] = parameter;
        }
        int count = 0;
        if (!KD_Preclip_2D_Triangle(nullptr, nullptr, {0, width - 1, 0, height - 1}, corners, count,
                                    points, corner_colors, colors, corner_parameters, 1, parameters,
                                    nullptr, nullptr, nullptr, nullptr))
            continue;
        // Takes the clipped points as a strip and writes it out as separate triangles: 5 points
        // give 0-1-2, 1-2-3 and 2-3-4. Shared points are repeated, to keep three indices for each
        // triangle.
        for (int piece = 0; piece + 2 < count; ++piece)
            for (int i = piece; i < piece + 3; ++i)
                append(scene, {points[i], colors[i], parameters[i]});
    }
    return scene;
}

// Starts a new Random, so the same size and format give the same bytes each time. That is how both
// renderers get an identical texture. The padding of the rows is filled as well.
KT_Shared_Image noise(int image_width, int image_height, KT_Image_Format format) {
    KT_Shared_Image image = standin::make_image(image_width, image_height, format);
    Random random;
    std::generate_n(image->rows_top_down[0], image->pitch * image_height,
                    [&] { return static_cast<std::uint8_t>(random.word()); });
    return image;
}

KT_Shared_Image texture() {
    return noise(texture_size, texture_size, KT_Image_Format::rgb32);
}

} // namespace bench
