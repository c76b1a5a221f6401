// Lays out a convex polygon as a strip, and has the host triangulate any other.
#include "core/polygons.h"

#include "core/framework/small_buffer.h"
#include "core/framework/triangle_clip.h"
#include "core/rendition_state.h"
#include "core/request.h"

#include <algorithm>
#include <array>
#include <span>

namespace zbuffer {
namespace {

// The two triangle slots of one kind of point.
template <typename Point>
struct Strip_Slots {
    slot::Plain<Point> without_color;
    slot::Colorized<Point> with_color;
};

constexpr Strip_Slots<KT_Point> slots_2d{slot::draw_2d_polytriangle,
                                         slot::draw_2d_colorized_polytriangle};
constexpr Strip_Slots<KT_Point> slots_dc{slot::draw_dc_polytriangle,
                                         slot::draw_dc_colorized_polytriangle};
constexpr Strip_Slots<KT_DCI_Point> slots_2di{slot::draw_2di_polytriangle,
                                              slot::draw_2di_colorized_polytriangle};
constexpr Strip_Slots<KT_DCI_Point> slots_dci{slot::draw_dci_polytriangle,
                                              slot::draw_dci_colorized_polytriangle};

// Bundles what a triangle call needs, so that it can travel through the host's triangulation as a
// single pointer. It owns nothing: the renderer, rendition and colour must outlive it.
template <typename Point>
struct Strip_Target {
    const Software_Z_Buffer& renderer;
    const KT_Rendition& rendition;
    Strip_Slots<Point> slots;
    const KT_RGB32* color;

    // The colour pointer alone picks the slot. Without one, the rendition's colour applies and
    // `single` is not passed on.
    void draw(int count, const Point* points, bool single) const {
        if (color)
            renderer.call(slots.with_color, &rendition, count, points, color, single);
        else
            renderer.call(slots.without_color, &rendition, count, points);
    }
};

// Called back by the host for each triangle. `target` must point to a `Strip_Target<KT_Point>`, as
// `triangulate` ensures. The corners come as three separate pointers, but a slot takes one array,
// hence the copy.
void emit_polygon_triangle(const KT_Point* a, const KT_Point* b, const KT_Point* c, void* target) {
    const std::array corners{*a, *b, *c};
    static_cast<const Strip_Target<KT_Point>*>(target)->draw(3, corners.data(), true);
}

// `target` is taken by value because the callback's `void*` needs an object that is not const; the
// copy lives until the host has delivered its last triangle.
void triangulate(Strip_Target<KT_Point> target, int count, const KT_Point* points) {
    KT_Contour_Set contours(count, points, false);
    // Projecting along z makes the triangulation go by x and y, as the polygon appears on the
    // screen, however its depths vary.
    contours.unique().force_projection({0, 0, 1});
    contours->triangulate(emit_polygon_triangle, &target);
}

void draw_float_polygon(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                        const Polygon_Request<KT_Point>& polygon, Strip_Slots<KT_Point> slots) {
    // The host may draw a wide edge of a strip as a polygon, which then lies at the strip's depth.
    KT_Rendition biased = rendition;
    // Both levels are made unique before the write, so the caller's rendition keeps its own bias.
    // A bias of 0 in the renderer means that there is none to apply, and an equal one saves the
    // copy.
    if (renderer.edge_depth_bias != 0 && renderer.edge_depth_bias != rendition->face->depth_bias)
        biased.unique().face.unique().depth_bias = renderer.edge_depth_bias;

    if (!polygon.has_points(3)) return;
    const auto [count, points, color] = polygon;
    const Strip_Target<KT_Point> target{renderer, biased, slots, color};
    if (count == 3) return target.draw(count, points, true);

    std::array<KT_Point, 64> strip;
    // The size test comes first: it guards the fixed array and spares the ranking. A polygon of 65
    // points is therefore triangulated even if it is convex; rank 0 is what lets a smaller one
    // become a strip.
    if (count > std::ssize(strip) || KD_Rank_Polygon(count, points).rank != 0)
        return triangulate(target, count, points);
    // A strip of n points makes n - 2 triangles, just what a convex polygon of n points needs, so
    // the count stays: 64 points give 62 triangles in one call.
    for (int k = 0; k < count; ++k) strip[k] = points[strip_order(k, count)];
    target.draw(count, strip.data(), true);
}

// The host triangulates only float points, so all but a triangle goes through the float slots.
void draw_integer_polygon(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                          const Polygon_Request<KT_DCI_Point>& polygon,
                          Strip_Slots<KT_DCI_Point> slots, Strip_Slots<KT_Point> float_slots) {
    if (!polygon.has_points(3)) return;
    const auto [count, points, color] = polygon;
    // A triangle is already a strip, and in the integer slots its coordinates are not rounded.
    if (count == 3)
        return Strip_Target<KT_DCI_Point>{renderer, rendition, slots, color}.draw(count, points,
                                                                                  false);

    // A float holds whole numbers exactly up to 2^24, so 16777217 would become 16777216.
    const Small_Buffer<KT_Point> converted(count);
    std::transform(points, points + count, converted.begin(), [](const KT_DCI_Point& p) {
        return KT_Point{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    });
    // There is no ranking here, so a convex quadrilateral also arrives as two calls of three
    // points each. The rendition goes on with its own depth bias.
    triangulate({renderer, rendition, float_slots, color}, count, converted.data());
}

} // namespace

void draw_2d_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const Polygon_Request<KT_Point>& polygon) {
    // This test precedes the check of the points, so under such a pattern the host receives even a
    // polygon of too few points.
    if (has_host_pattern(rendition))
        return hand_over(KD_Standard_Draw_2D_Polygon, renderer, rendition, polygon);
    draw_float_polygon(renderer, rendition, polygon, slots_2d);
}

void draw_dc_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const Polygon_Request<KT_Point>& polygon) {
    if (has_host_pattern(rendition))
        return hand_over(KD_Standard_Draw_DC_Polygon, renderer, rendition, polygon);
    draw_float_polygon(renderer, rendition, polygon, slots_dc);
}

void draw_2di_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                      const Polygon_Request<KT_DCI_Point>& polygon) {
    if (has_host_pattern(rendition))
        return hand_over(KD_Standard_Draw_2DI_Polygon, renderer, rendition, polygon);
    // The second set must be the float counterpart of the first: 2DI goes with 2D, and DCI with
    // DC.
    draw_integer_polygon(renderer, rendition, polygon, slots_2di, slots_2d);
}

void draw_dci_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                      const Polygon_Request<KT_DCI_Point>& polygon) {
    if (has_host_pattern(rendition))
        return hand_over(KD_Standard_Draw_DCI_Polygon, renderer, rendition, polygon);
    draw_integer_polygon(renderer, rendition, polygon, slots_dci, slots_dc);
}

} // namespace zbuffer
