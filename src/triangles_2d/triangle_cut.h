// One triangle of points that may lie beyond an int's reach, as the host cuts it.
#pragma once

#include "core/framework/small_buffer.h"
#include "core/framework/triangle_clip.h"
#include "core/renderer.h"
#include "triangles_2d/textured_request.h"

#include <algorithm>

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
        : parameters_(capacity * triangle.parameter_width) {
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

    bool remains;
    Textured_Request<> strip;

private:
    static constexpr std::size_t capacity = Small_Strip::capacity;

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
Request<shading> cut_request(const Request<shading, Point>& strip, int k, const Cut_Triangle& cut) {
    // A colorized triangle keeps its one colour.
    return {cut.strip.count, cut.strip.points,
            shading == gouraud ? cut.strip.colors : strip.colors_at(k), shading == colorized};
}

template <typename Point>
Textured_Request<Point> triangle_to_cut(const Textured_Request<Point>& strip, int k) {
    return strip.part(k, 3);
}

template <typename Point>
Textured_Request<> cut_request(const Textured_Request<Point>&, int, const Cut_Triangle& cut) {
    return cut.strip;
}

} // namespace zbuffer
