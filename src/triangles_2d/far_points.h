// Strips of float points, which may lie farther away than an int can reach.
#pragma once

#include "core/preclip_scope.h"
#include "triangles_2d/triangle_cut.h"
#include "triangles_dci/actions.h"

namespace zbuffer {

// Calls `draw` with the rounded strip. A triangle with a point beyond an int's reach is cut first,
// exactly, to a rectangle around the window's origin; the triangles between go on as runs.
template <typename Float_Request, typename Draw>
void with_points_in_reach(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          const Float_Request& strip, Draw draw) {
    with_rounded_points(strip, [&](const auto& rounded) {
        const auto is_far = [&](int k) {
            return std::any_of(strip.points + k, strip.points + k + 3, is_beyond_int);
        };
        if (!strip.has_points(3) ||
            std::none_of(strip.points, strip.points + strip.count, is_beyond_int))
            return draw(rounded);

        const KT_Int_Rectangle reach = preclip_rectangle(renderer.window_origin);
        for (int k = 0; k < strip.count - 2;) {
            if (is_far(k)) {
                const Cut_Triangle cut(renderer, rendition, reach, {0, 0},
                                       triangle_to_cut(strip, k));
                if (cut.remains) draw(cut_request(strip, k, cut));
                ++k;
            } else {
                int end = k + 1;
                while (end < strip.count - 2 && !is_far(end)) ++end;
                draw(rounded.part(k, end - k + 2));
                k = end;
            }
        }
    });
}

} // namespace zbuffer
