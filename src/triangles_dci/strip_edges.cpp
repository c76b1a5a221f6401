// The edges of a strip are three polylines: all points, the even ones and the odd ones.
#include "triangles_dci/strip_edges.h"

#include "core/framework/scoped_value.h"
#include "lines_2di/actions.h"

namespace zbuffer {

void draw_dci_strip_edges(Software_Z_Buffer& renderer, const KT_Rendition& rendition, int count,
                          const KT_DCI_Point* points) {
    const Request<plain> strip{count, points};
    if (!strip.has_points(2)) return;

    // The host may come back with a wide edge as faces, which must then be filled.
    constexpr int options_for_edges = 0x1FF & ~KT_Advanced_Options::edges_only;
    KT_Rendition edges = rendition;
    edges.set_advanced_options({rendition->misc->advanced_options.flags & options_for_edges},
                               false);
    const Scoped_Value<int> bias(renderer.edge_depth_bias, rendition->face->depth_bias, 0);

    draw_2di_polyline<rgb_z>(renderer, edges, strip);
    const Point_Buffer alternate(count - count / 2);
    for (const int first : {0, 1}) {
        const int taken = (count - first - 1) / 2 + 1;
        for (int k = 0; k < taken; ++k) alternate[k] = points[first + 2 * k];
        draw_2di_polyline<rgb_z>(renderer, edges, strip.with_points(taken, alternate.data()));
    }
}

} // namespace zbuffer
