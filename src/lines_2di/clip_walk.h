// Splits a polyline into runs of points inside the clip rectangle and segments that cross it.
#pragma once

#include "core/framework/small_buffer.h"
#include "core/pixels.h"
#include "lines_2di/clipped_segment.h"
#include "lines_dci/actions.h"

namespace zbuffer {

template <Variant variant, Masking masking, Shading shading>
class Clip_Walk {
public:
    // The polyline has at least two points, and the renderer can draw the variant.
    Clip_Walk(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
              const Request<shading>& polyline)
        : renderer_(renderer), rendition_(rendition), polyline_(polyline),
          visible_(renderer.visible_rect(rendition)) {}

    void draw() const {
        if (is_empty(visible_)) return;
        const int count = polyline_.count;
        const Outcode_Buffer outcodes(count);
        const int answer = KD_Clip(visible_, count, polyline_.points, outcodes.data());
        if (answer == count) return draw_whole();
        if (answer == 0) return;

        // No segment draws its end, and no run will draw this one.
        if (!outcodes[count - 1] && outcodes[count - 2]) draw_last_point();
        for (int k = 0; k + 1 < count;) {
            if (outcodes[k] | outcodes[k + 1]) {
                if (!(outcodes[k] & outcodes[k + 1])) draw_crossing(k);
                ++k;
            } else {
                // The run's last point is drawn again by the segment that leaves it.
                const int end = end_of_run(outcodes, k);
                draw_inside(polyline_.part(k, end - k));
                k = end - 1;
            }
        }
    }

private:
    void draw_whole() const {
        if constexpr (is_rgb_with_depth(variant) && shading == gouraud)
            hand_over(slot::draw_dci_gouraud_polyline, renderer_, rendition_, polyline_);
        else if constexpr (is_rgb_with_depth(variant) && shading == colorized)
            hand_over(slot::draw_dci_colorized_polyline, renderer_, rendition_, polyline_);
        else if constexpr (is_rgb_with_depth(variant) && masking == masked)
            hand_over(slot::draw_dci_colorized_polyline, renderer_, rendition_,
                      polyline_.in_one_color(own_color_));
        else
            draw_inside(polyline_);
    }

    void draw_inside(const Request<shading>& run) const {
        if constexpr (masking == unmasked)
            draw_dci_polyline<variant>(renderer_, rendition_, run);
        else if constexpr (shading == plain && !is_mapped(variant))
            draw_masked_dci_polyline<variant>(renderer_, rendition_, run.in_one_color(own_color_));
        else
            draw_masked_dci_polyline<variant>(renderer_, rendition_, run);
    }

    void draw_last_point() const {
        const int last = polyline_.count - 1;
        draw_dci_pixel<variant>(
            renderer_, rendition_,
            {&polyline_.points[last], polyline_.colors_at(shading == gouraud ? last : last - 1)});
    }

    void draw_crossing(int k) const {
        const std::optional<Segment> cut =
            clip_segment_to_guard_band(segment_of(polyline_, k, own_color_));
        if (!cut) return;
        const auto& [from, to] = *cut;
        // Where the clip rectangle reaches the band's edge, both cut ends can lie inside it. The
        // masked plain walks without depth leave even that piece to the clipped segment.
        constexpr bool draws_pieces = masking == unmasked || shading != plain || has_depth(variant);
        if (draws_pieces && contains(visible_, from.point) && contains(visible_, to.point)) {
            const std::array points{from.point, to.point};
            const std::array colors{from.color, to.color};
            return draw_inside({2, points.data(), colors.data(), polyline_.single});
        }
        draw_clipped_segment<Path{variant, shading, masking}>(renderer_, rendition_, visible_,
                                                              *cut);
    }

    Software_Z_Buffer& renderer_;
    const KT_Rendition& rendition_;
    Request<shading> polyline_;
    KT_Int_Rectangle visible_;
    KT_RGB32 own_color_ = drawing_color(variant, rendition_);
};

} // namespace zbuffer
