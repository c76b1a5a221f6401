// One triangle of points that may lie beyond an int's reach, as the host cuts it.
#pragma once

#include "core/framework/small_buffer.h"
#include "core/framework/triangle_clip.h"
#include "core/renderer.h"
#include "triangles_2d/textured_request.h"

#include <algorithm>
#include <cmath>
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

// The rounded sum, and what rounding lost.
inline std::array<double, 2> two_sum(double a, double b) {
    const double sum = a + b, b_part = sum - a, a_part = sum - b_part;
    return {sum, (a - a_part) + (b - b_part)};
}

// The rounded product, and what rounding lost: Dekker's, for factors below 2^995.
inline std::array<double, 2> two_product(double a, double b) {
    const auto split = [](double v) {
        const double c = 134217729.0 * v; // (2^27 + 1) v
        const double high = c - (c - v);
        return std::array{high, v - high};
    };
    const double product = a * b;
    const auto [a_high, a_low] = split(a);
    const auto [b_high, b_low] = split(b);
    return {product,
            ((a_high * b_high - product) + a_high * b_low + a_low * b_high) + a_low * b_low};
}

// The sign of the exact sum of the terms.
template <std::size_t count>
int sign_of_sum(const std::array<double, count>& terms) {
    // Parts that do not overlap, from the smallest; the largest has the sign of the whole.
    std::array<double, count> parts{};
    std::size_t length = 0;
    for (double term : terms) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < length; ++k) {
            const auto [sum, lost] = two_sum(term, parts[k]);
            if (lost != 0) parts[kept++] = lost;
            term = sum;
        }
        if (term != 0) parts[kept++] = term;
        length = kept;
    }
    return length == 0 ? 0 : (parts[length - 1] > 0) - (parts[length - 1] < 0);
}

// Which way round the triangle goes, by sign: positive for anticlockwise, and 0 for one without
// area. It decides which pieces of the cut are drawn, and a rounded answer could lose them all, so
// it is exact, for corners whose sizes lie within 2^500 of each other.
inline int way_round(const Corners& corners) {
    double largest = 0;
    for (const auto& [x, y, z] : corners) {
        if (!std::isfinite(x) || !std::isfinite(y)) return 0;
        largest = std::max({largest, std::abs(x), std::abs(y)});
    }
    if (largest == 0) return 0;
    // Twice the area is the sum of x0 y1 - y0 x1 round the triangle, of products that stay
    // finite once the corners are scaled.
    const int scale = largest < 0x1p500 ? 0 : -std::ilogb(largest);
    std::array<double, 12> terms{};
    for (std::size_t k = 0; k < 3; ++k) {
        const KT_Point_D& a = corners[k];
        const KT_Point_D& b = corners[(k + 1) % 3];
        const auto [p, p_lost] = two_product(std::ldexp(a.x, scale), std::ldexp(b.y, scale));
        const auto [q, q_lost] = two_product(std::ldexp(a.y, scale), std::ldexp(b.x, scale));
        terms[4 * k] = p;
        terms[4 * k + 1] = p_lost;
        terms[4 * k + 2] = -q;
        terms[4 * k + 3] = -q_lost;
    }
    return sign_of_sum(terms);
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
