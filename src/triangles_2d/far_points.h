// Strips of float points, which may lie farther away than an int can reach.
#pragma once

#include "triangles_2d/crossing_rules.h"
#include "triangles_2d/triangle_cut.h"
#include "triangles_dci/actions.h"

#include <limits>

namespace zbuffer {

// Where a point fits an int, the cut takes it rounded, and so meets the neighbouring triangles
// there.
inline Corners corners_to_cut(const KT_Point* points, const KT_DCI_Point* rounded) {
    Corners corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [x, y, z] = rounded[i];
        const KT_Point& p = points[i];
        corners[i] = is_beyond_int(p) ? for_cut(p) : KT_Point_D{1.0 * x, 1.0 * y, 1.0 * z};
    }
    return corners;
}

// The whole of Gouraud triangle k, which crosses, decides whether its pieces are flat or shaded:
// those of a near-flat one take its first colour, from `flat`.
template <Variant variant>
void shade_as_whole(Request<gouraud>& pieces, const Request<gouraud, KT_Point>& strip, int k,
                    std::array<KT_RGB32, Small_Strip::capacity>& flat) {
    constexpr Path path{variant, gouraud, unmasked};
    if (!is_near_flat(strip.colors + k, row_of(crossing_fill_rules, path).near_flat_pairs)) {
        pieces.shaded = true;
        return;
    }
    flat.fill(strip.colors[k]);
    pieces.colors = flat.data();
}

// Other pieces are as their triangle was.
template <Variant variant, typename Pieces, typename Strip>
void shade_as_whole(Pieces& /*pieces*/, const Strip& /*strip*/, int /*k*/,
                    std::array<KT_RGB32, Small_Strip::capacity>& /*flat*/) {}

// Calls `draw` with the rounded strip. A triangle with a point beyond an int's reach is cut first,
// to the range of an int; the triangles between go on as runs.
template <Variant variant, typename Float_Request, typename Draw>
void with_points_in_reach(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          const Float_Request& strip, Draw draw) {
    with_rounded_points(strip, [&](const auto& rounded) {
        const auto is_far = [&](int k) {
            return std::any_of(strip.points + k, strip.points + k + 3, is_beyond_int);
        };
        if (!strip.has_points(3) ||
            std::none_of(strip.points, strip.points + strip.count, is_beyond_int))
            return draw(rounded);

        // Every point that an int holds. Corners that fit one stay uncut, so that the neighbours
        // and the pieces of a far triangle meet there.
        using Limits = std::numeric_limits<int>;
        constexpr KT_Int_Rectangle ints{Limits::min(), Limits::max(), Limits::min(), Limits::max()};
        for (int k = 0; k < strip.count - 2;) {
            if (!is_far(k)) {
                int end = k + 1;
                while (end < strip.count - 2 && !is_far(end)) ++end;
                draw(rounded.part(k, end - k + 2));
                k = end;
                continue;
            }
            const Cut_Triangle cut(renderer, rendition, ints,
                                   corners_to_cut(strip.points + k, rounded.points + k),
                                   triangle_to_cut(strip, k));
            cut.draw_pieces([&](const Textured_Request<>& piece) {
                auto remains = cut_request(strip, k, piece);
                std::array<KT_RGB32, Small_Strip::capacity> flat;
                shade_as_whole<variant>(remains, strip, k, flat);
                draw(remains);
            });
            ++k;
        }
    });
}

} // namespace zbuffer
