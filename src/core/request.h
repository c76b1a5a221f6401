// The arguments of a polyline or polytriangle action, and how they are handed to somebody else.
#pragma once

#include "core/variant.h"
#include "host/renderer_data.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <tuple>
#include <type_traits>

namespace zbuffer {

// As the host gave them, and so not to be trusted before `has_points` has said yes.
template <Shading shading, typename Point = KT_DCI_Point>
struct Request {
    int count;
    const Point* points;
    const KT_RGB32* colors = nullptr;
    bool single = false;
    // Of the pieces of a cut Gouraud triangle that is not near-flat: shaded, however close their
    // own colours may be.
    bool shaded = false;

    bool has_points(int least) const {
        return count >= least && points && (shading == plain || colors);
    }
    std::span<const Point> point_list() const { return {points, static_cast<std::size_t>(count)}; }

    // The colour of segment or triangle k; of a Gouraud one, the first of its colours.
    const KT_RGB32* colors_at(int k) const {
        return shading == plain || single ? colors : colors + k;
    }

    Request part(int first, int part_count) const {
        return {part_count, points + first, colors_at(first), single, shaded};
    }

    Request<shading> with_points(int new_count, const KT_DCI_Point* new_points) const {
        return {new_count, new_points, colors, single, shaded};
    }

    // `color` must outlive the result.
    Request<colorized, Point> in_one_color(const KT_RGB32& color) const {
        return {count, points, &color, true};
    }

    // In the order of the slot.
    auto arguments() const {
        if constexpr (shading == plain)
            return std::tuple(count, points);
        else if constexpr (shading == colorized)
            return std::tuple(count, points, colors, single);
        else
            return std::tuple(count, points, colors);
    }
};

template <Shading shading, typename Plain, typename Colorized, typename Gouraud>
constexpr auto by_shading(Plain for_plain, Colorized for_colorized, Gouraud for_gouraud) {
    return std::get<static_cast<int>(shading)>(std::tuple(for_plain, for_colorized, for_gouraud));
}

// Passes a request unchanged to a function of the host, or to whatever a slot holds. Neither can
// be trusted to survive a negative count or a null array, so such a request ends here.
template <typename Target, typename Any_Request>
void hand_over(Target target, const KT_Renderer_Data& renderer, const KT_Rendition& rendition,
               const Any_Request& request) {
    if (!request.has_points(0)) return;
    const auto pass = [&](auto... arguments) {
        if constexpr (std::is_pointer_v<Target>)
            target(&renderer, &rendition, arguments...);
        else
            renderer.call(target, &rendition, arguments...);
    };
    std::apply(pass, request.arguments());
}

// Too close to be worth interpolating. Alpha is not compared.
inline bool are_close(KT_RGB32 a, KT_RGB32 b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green),
                     std::abs(a.blue - b.blue)}) <= 3;
}

} // namespace zbuffer
