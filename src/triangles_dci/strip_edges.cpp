// The edges of a strip are three polylines: all points, the even ones and the odd ones.
#include "triangles_dci/strip_edges.h"

#include "core/framework/rounding.h"
#include "core/framework/scoped_value.h"
#include "core/preclip_scope.h"
#include "lines_2di/actions.h"

#include <optional>

namespace zbuffer {
namespace {

// Calls `draw(edges, first, step)` for each, with the rendition of the edges: the polyline
// through every `step`-th point from `first`.
template <typename Draw>
void draw_edge_polylines(Software_Z_Buffer& renderer, const KT_Rendition& rendition, Draw draw) {
    // The host may come back with a wide edge as faces, which must then be filled.
    constexpr int options_for_edges = 0x1FF & ~KT_Advanced_Options::edges_only;
    KT_Rendition edges = rendition;
    edges.set_advanced_options({rendition->misc->advanced_options.flags & options_for_edges},
                               false);
    const Scoped_Value<int> bias(renderer.edge_depth_bias, rendition->face->depth_bias, 0);
    for (const auto& [first, step] : {std::pair<std::size_t, std::size_t>{0, 1}, {0, 2}, {1, 2}})
        draw(edges, first, step);
}

// Every `step`-th point from `first`, which needs a copy only when they are not all taken.
template <typename Point>
std::span<const Point> every(std::span<const Point> points, std::size_t first, std::size_t step,
                             std::span<Point> copy) {
    if (step == 1) return points;
    const std::size_t taken = (points.size() - first - 1) / step + 1;
    for (std::size_t k = 0; k < taken; ++k) copy[k] = points[first + step * k];
    return copy.first(taken);
}

void draw_polyline(Software_Z_Buffer& renderer, const KT_Rendition& edges,
                   std::span<const KT_DCI_Point> points) {
    draw_2di_polyline<rgb_z>(renderer, edges,
                             Request<plain>{static_cast<int>(points.size()), points.data()});
}

// The part of the segment from a to b that lies in `reach`, or nothing.
std::optional<std::array<KT_DCI_Point, 2>> cut_segment(const KT_Point& a, const KT_Point& b,
                                                       const KT_Int_Rectangle& reach) {
    double enter = 0, leave = 1;
    // Keeps the part where `from + t * run` is at most `bound`.
    const auto keep_up_to = [&](double from, double run, double bound) {
        if (run == 0) {
            if (from > bound) leave = -1;
        } else if (run > 0) {
            leave = std::min(leave, (bound - from) / run);
        } else {
            enter = std::max(enter, (bound - from) / run);
        }
    };
    keep_up_to(a.x, double{b.x} - a.x, reach.xmax);
    keep_up_to(-a.x, double{a.x} - b.x, -static_cast<double>(reach.xmin));
    keep_up_to(a.y, double{b.y} - a.y, reach.ymax);
    keep_up_to(-a.y, double{a.y} - b.y, -static_cast<double>(reach.ymin));
    if (!(enter <= leave)) return {};
    const auto at = [&](double t) {
        const auto along = [t](double from, double to) { return from + (to - from) * t; };
        return round_to_dci_point({along(a.x, b.x), along(a.y, b.y), along(a.z, b.z)});
    };
    return std::array{at(enter), at(leave)};
}

// A segment with an end beyond an int's reach is cut to a rectangle around the window's origin,
// which breaks the polyline there. The others keep their rounded points.
void draw_far_polyline(Software_Z_Buffer& renderer, const KT_Rendition& edges,
                       std::span<const KT_Point> points, std::span<const KT_DCI_Point> rounded) {
    const KT_Int_Rectangle reach = preclip_rectangle(renderer.window_origin);
    const Point_Buffer piece(points.size());
    std::size_t length = 0;
    const auto end_piece = [&] {
        if (length >= 2) draw_polyline(renderer, edges, piece.first(length));
        length = 0;
    };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const bool far_start = is_beyond_int(points[k]), far_end = is_beyond_int(points[k + 1]);
        std::array ends{rounded[k], rounded[k + 1]};
        if (far_start || far_end) {
            const auto cut = cut_segment(points[k], points[k + 1], reach);
            if (!cut) {
                end_piece();
                continue;
            }
            if (far_start) {
                end_piece();
                ends[0] = (*cut)[0];
            }
            if (far_end) ends[1] = (*cut)[1];
        }
        if (length == 0) piece[length++] = ends[0];
        piece[length++] = ends[1];
        if (far_end) end_piece();
    }
    end_piece();
}

} // namespace

void draw_dci_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition, int count,
                          const KT_DCI_Point* points) {
    const Request<plain> strip{count, points};
    if (!strip.has_points(2)) return;
    const Point_Buffer copy(count - count / 2);
    draw_edge_polylines(renderer, rendition, [&](const KT_Rendition& edges, auto first, auto step) {
        draw_polyline(renderer, edges, every(strip.point_list(), first, step, copy));
    });
}

void draw_2d_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition, int count,
                         const KT_Point* points) {
    const Request<plain, KT_Point> strip{count, points};
    if (!strip.has_points(2)) return;
    const Point_Buffer rounded(count);
    round_points_to_dci(strip.point_list(), rounded.data());
    if (std::none_of(points, points + count, is_beyond_int))
        return draw_dci_strip_edges(renderer, rendition, count, rounded.data());

    const std::size_t most = count - count / 2;
    const Small_Buffer<KT_Point> copy(most);
    const Point_Buffer rounded_copy(most);
    draw_edge_polylines(renderer, rendition, [&](const KT_Rendition& edges, auto first, auto step) {
        draw_far_polyline(renderer, edges, every(strip.point_list(), first, step, copy),
                          every(std::span<const KT_DCI_Point>(rounded), first, step, rounded_copy));
    });
}

} // namespace zbuffer
