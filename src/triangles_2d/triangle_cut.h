// One triangle of points that may lie beyond an int's reach, as the host cuts it.
#pragma once

#include "core/framework/small_buffer.h"
#include "core/framework/triangle_clip.h"
#include "core/renderer.h"
#include "triangles_2d/textured_request.h"

#include <algorithm>
#include <span>

namespace zbuffer {

using Corners = std::array<KT_Point_D, 3>;

// The first three points, moved by `-origin` in double precision.
inline Corners moved_corners(const KT_Point_D* points, KT_Int_XY origin) {
    Corners moved;
    std::transform(points, points + 3, moved.begin(), [&](const KT_Point_D& p) {
        return KT_Point_D{p.x - origin.x, p.y - origin.y, p.z};
    });
    return moved;
}

// The part of the triangle with these corners that lies in `reach`, with whatever vertex data
// `triangle` gives beside its points.
class Cut_Triangle {
public:
    template <typename Point>
    Cut_Triangle(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                 const KT_Int_Rectangle& reach, const Corners& corners,
                 const Textured_Request<Point>& triangle)
        : reach_(reach), way_(way_round(corners)),
          parameters_(capacity * triangle.parameter_width) {
        KT_RGB32* colors = triangle.colors ? colors_.data() : nullptr;
        KT_Parameter* parameters = triangle.parameters ? parameters_.data() : nullptr;
        float* w = triangle.w ? w_.data() : nullptr;
        KT_Vector* normals = triangle.normals ? normals_.data() : nullptr;
        strip = {0, points_.data(), colors, parameters, triangle.parameter_width, w, normals};
        remains = KD_Preclip_2D_Triangle(&renderer, &rendition, reach, corners.data(), strip.count,
                                         points_.data(), triangle.colors, colors,
                                         triangle.parameters, triangle.parameter_width, parameters,
                                         triangle.w, w, triangle.normals, normals);
    }

    // Calls `draw` with what remains, as a `Textured_Request<>`. Rounding the cut's corners can
    // fold the strip or turn a piece of it over, and the pieces are then chosen and drawn one by
    // one, as those of a cut at the guard rectangle are.
    template <typename Draw>
    void draw_pieces(Draw draw) const {
        if (!remains) return;
        if (strip.count < 3 || strip.count > static_cast<int>(capacity)) return draw(strip);
        const Pieces pieces = pieces_of(
            std::span(points_).first(static_cast<std::size_t>(strip.count)), way_, reach_);
        bool as_strip = pieces.count == strip.count - 2;
        for (int p = 0; p < pieces.count; ++p)
            as_strip = as_strip && pieces.points[p] == std::array{p, p + 1, p + 2};
        if (as_strip) return draw(strip);

        std::array<KT_DCI_Point, 3> points;
        std::array<KT_RGB32, 3> colors;
        const Small_Buffer<KT_Parameter> parameters(3 * strip.parameter_width);
        std::array<float, 3> w;
        std::array<KT_Vector, 3> normals;
        const Textured_Request<> piece{3,
                                       points.data(),
                                       strip.colors ? colors.data() : nullptr,
                                       strip.parameters ? parameters.data() : nullptr,
                                       strip.parameter_width,
                                       strip.w ? w.data() : nullptr,
                                       strip.normals ? normals.data() : nullptr};
        for (int p = 0; p < pieces.count; ++p) {
            for (std::size_t i = 0; i < 3; ++i) {
                const int k = pieces.points[p][i];
                points[i] = strip.points[k];
                if (strip.colors) colors[i] = strip.colors[k];
                if (strip.parameters)
                    std::copy_n(strip.parameters_at(k), strip.parameter_width,
                                parameters.begin() +
                                    static_cast<std::ptrdiff_t>(i) * strip.parameter_width);
                if (strip.w) w[i] = strip.w[k];
                if (strip.normals) normals[i] = strip.normals[k];
            }
            draw(piece);
        }
    }

    bool remains;
    Textured_Request<> strip;

private:
    static constexpr std::size_t capacity = Small_Strip::capacity;

    KT_Int_Rectangle reach_;
    int way_;
    std::array<KT_DCI_Point, capacity> points_;
    std::array<KT_RGB32, capacity> colors_;
    Small_Buffer<KT_Parameter> parameters_;
    std::array<float, capacity> w_;
    std::array<KT_Vector, capacity> normals_;
};

// Triangle k of an untextured strip, as the cut takes it: only Gouraud colours are cut.
template <Shading shading, typename Point>
Textured_Request<Point> triangle_to_cut(const Request<shading, Point>& strip, int k) {
    return {3,       strip.points + k, shading == gouraud ? strip.colors + k : nullptr, nullptr, 1,
            nullptr, nullptr};
}

// What remains of triangle k, for the action of the strip's kind.
template <Shading shading, typename Point>
Request<shading> cut_request(const Request<shading, Point>& strip, int k,
                             const Textured_Request<>& cut) {
    // A colorized triangle keeps its one colour.
    return {cut.count, cut.points, shading == gouraud ? cut.colors : strip.colors_at(k),
            shading == colorized};
}

template <typename Point>
Textured_Request<Point> triangle_to_cut(const Textured_Request<Point>& strip, int k) {
    return strip.part(k, 3);
}

template <typename Point>
Textured_Request<> cut_request(const Textured_Request<Point>&, int, const Textured_Request<>& cut) {
    return cut;
}

} // namespace zbuffer
