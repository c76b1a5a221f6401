// The edges of a strip are three polylines: all points, the even ones and the odd ones.
#include "triangles_dci/strip_edges.h"

#include "core/framework/rounding.h"
#include "core/framework/scoped_value.h"
#include "core/preclip_scope.h"
#include "lines_2di/actions.h"

#include <optional>
#include <tuple>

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

// An end of an edge: a point that fits an int as it was rounded, or a far one, to be cut.
struct Edge_End {
    KT_Point_D at;
    bool is_far;
};

// Where the segment through `a` and `b` crosses a side's bound. It is measured from the nearer
// end, whichever end the side keeps, so that the farther end costs no precision, and the segment
// taken the other way round is cut alike.
KT_Point_D crossing(const KT_Point_D& a, const KT_Point_D& b, double KT_Point_D::*axis,
                    double bound) {
    const auto measure = [](const KT_Point_D& p) {
        return std::tuple(std::max(std::abs(p.x), std::abs(p.y)), p.x, p.y);
    };
    const auto& [from, to] = measure(a) <= measure(b) ? std::tie(a, b) : std::tie(b, a);
    // Halves, and a sum of shares, so that nothing overflows for any finite ends.
    const double t = (bound / 2 - from.*axis / 2) / (to.*axis / 2 - from.*axis / 2);
    const auto along = [t](double start, double end) { return start * (1 - t) + end * t; };
    KT_Point_D cut{along(from.x, to.x), along(from.y, to.y), along(from.z, to.z)};
    cut.*axis = bound;
    return cut;
}

// The part of the segment that lies in `reach`, or nothing.
std::optional<std::array<KT_DCI_Point, 2>> cut_segment(KT_Point_D a, KT_Point_D b,
                                                       const KT_Int_Rectangle& reach) {
    const struct {
        double KT_Point_D::*axis;
        double bound;
        bool is_upper;
    } sides[] = {{&KT_Point_D::x, 1.0 * reach.xmin, false},
                 {&KT_Point_D::x, 1.0 * reach.xmax, true},
                 {&KT_Point_D::y, 1.0 * reach.ymin, false},
                 {&KT_Point_D::y, 1.0 * reach.ymax, true}};
    for (const auto& side : sides) {
        const auto keeps = [&](const KT_Point_D& p) {
            return side.is_upper ? p.*side.axis <= side.bound : p.*side.axis >= side.bound;
        };
        if (!keeps(a) && !keeps(b)) return {};
        if (!keeps(a)) a = crossing(a, b, side.axis, side.bound);
        if (!keeps(b)) b = crossing(a, b, side.axis, side.bound);
    }
    return std::array{round_to_dci_point(a), round_to_dci_point(b)};
}

// A segment with a far end is cut to `reach`, which breaks the polyline there. The near ends keep
// their rounded points.
void draw_cut_polyline(Software_Z_Buffer& renderer, const KT_Rendition& edges,
                       std::span<const Edge_End> ends, const KT_Int_Rectangle& reach) {
    const Point_Buffer piece(ends.size());
    std::size_t length = 0;
    const auto end_piece = [&] {
        if (length >= 2) draw_polyline(renderer, edges, piece.first(length));
        length = 0;
    };
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        const auto& [start, end] = std::tie(ends[k], ends[k + 1]);
        std::array points{round_to_dci_point(start.at), round_to_dci_point(end.at)};
        if (start.is_far || end.is_far) {
            const auto cut = cut_segment(start.at, end.at, reach);
            if (!cut) {
                end_piece();
                continue;
            }
            if (start.is_far) {
                end_piece();
                points[0] = (*cut)[0];
            }
            if (end.is_far) points[1] = (*cut)[1];
        }
        if (length == 0) piece[length++] = points[0];
        piece[length++] = points[1];
        if (end.is_far) end_piece();
    }
    end_piece();
}

void draw_cut_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          std::span<const Edge_End> ends, const KT_Int_Rectangle& reach) {
    const Small_Buffer<Edge_End> copy(ends.size() - ends.size() / 2);
    draw_edge_polylines(renderer, rendition, [&](const KT_Rendition& edges, auto first, auto step) {
        draw_cut_polyline(renderer, edges, every(ends, first, step, copy), reach);
    });
}

KT_Point_D as_double(const KT_DCI_Point& p) {
    return {1.0 * p.x, 1.0 * p.y, 1.0 * p.z};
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

    const Small_Buffer<Edge_End> ends(count);
    for (int k = 0; k < count; ++k)
        ends[k] = is_beyond_int(points[k]) ? Edge_End{for_cut(points[k]), true}
                                           : Edge_End{as_double(rounded[k]), false};
    draw_cut_strip_edges(renderer, rendition, ends, preclip_rectangle(renderer.window_origin));
}

void draw_preclipped_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                 int count, const KT_Point_D* points, KT_Int_XY origin) {
    const Request<plain, KT_Point_D> strip{count, points};
    if (!strip.has_points(2)) return;
    const KT_Int_Rectangle reach = preclip_rectangle(origin);
    const Small_Buffer<Edge_End> ends(count);
    for (int k = 0; k < count; ++k) {
        // NaN is as far as the lowest int.
        const KT_Point_D p = for_cut(points[k]);
        const KT_Point_D moved{p.x - origin.x, p.y - origin.y, p.z};
        const bool is_far =
            p.x < reach.xmin || p.x > reach.xmax || p.y < reach.ymin || p.y > reach.ymax;
        KT_DCI_Point rounded;
        round_points_d_to_dci({&points[k], 1}, &rounded, origin);
        ends[k] = is_far ? Edge_End{moved, true} : Edge_End{as_double(rounded), false};
    }
    draw_cut_strip_edges(renderer, rendition, ends, preclip_rectangle({0, 0}));
}

} // namespace zbuffer
