// What the triangle scan is told: how it writes, and the state of the call.
#pragma once

#include "triangles_dci/pattern.h"

#include <array>

namespace zbuffer {

// What all the triangles of one call share.
struct Triangle_Span_State {
    // `visible` is a part of the window, and not empty. The fill starts as solid.
    Triangle_Span_State(const Software_Z_Buffer& target, const KT_Rendition& rendition,
                        const KT_Int_Rectangle& visible)
        : renderer(target), clip(target.to_buffer(visible)),
          depth_bias(rendition->face->depth_bias) {}

    const Software_Z_Buffer& renderer;
    KT_Int_Rectangle clip; // in buffer coordinates
    int depth_bias;
    Pattern_State pattern;
    unsigned cut_corners = 0; // of the triangle being filled, the points that a cut made, by bit
};

// How spans of one and two pixels get their values.
enum class Narrow_Spans {
    like_wide, // from the whole part of the left edge's values, in even steps
    from_edges // the first pixel takes the left edge's values, the second the mean of both edges'
};
using enum Narrow_Spans;

struct Scan_Rule {
    Write_Rule write;
    Narrow_Spans narrow_spans;
    bool patterned = false;
    Contrast contrast = like_fill;
    bool fills_pieces = false; // of cut triangles, as well as whole ones

    constexpr Scan_Rule with_pattern(Contrast rule) const {
        return {.write = write,
                .narrow_spans = like_wide,
                .patterned = true,
                .contrast = rule,
                .fills_pieces = fills_pieces};
    }
};

// The indices of a triangle's points from the lowest up; equal ones keep their order.
inline std::array<int, 3> sort_by_y(const KT_DCI_Point* points) {
    const int y0 = points[0].y, y1 = points[1].y, y2 = points[2].y;
    const int rank_of_1 = (y0 <= y1) + (y2 < y1), rank_of_2 = (y0 <= y2) + (y1 <= y2);
    const int order = 1 << (2 * rank_of_1) | 2 << (2 * rank_of_2); // two bits for each place
    return {order & 3, order >> 2 & 3, order >> 4};
}

} // namespace zbuffer
