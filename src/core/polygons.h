// Polygons, which become triangles for whatever the triangle slots hold.
#pragma once

#include "core/renderer.h"

#include <tuple>

namespace zbuffer {

// Carries a polygon of float or integer points, with its optional colour, as one value that an
// action can check, draw or hand over whole.
template <typename Point>
struct Polygon_Request {
    int count;
    const Point* points;
    const KT_RGB32* color; // null for the rendition's

    // The drawing code asks for 3, so a count of 2 or a null list draws nothing.
    bool has_points(int least) const { return count >= least && points; }
    // Copies the pointers and not the points, which must outlive the tuple.
    auto arguments() const { return std::tuple(count, points, color); }
};

void draw_2d_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const Polygon_Request<KT_Point>& polygon);
void draw_dc_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const Polygon_Request<KT_Point>& polygon);
void draw_2di_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                      const Polygon_Request<KT_DCI_Point>& polygon);
void draw_dci_polygon(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                      const Polygon_Request<KT_DCI_Point>& polygon);

} // namespace zbuffer
