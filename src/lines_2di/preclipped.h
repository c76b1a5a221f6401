// Polylines of double-precision points, which may lie too far away for an int.
#pragma once

#include "core/framework/rounding.h"
#include "core/framework/small_buffer.h"
#include "core/preclip_scope.h"
#include "core/request.h"

#include <algorithm>

namespace zbuffer {

// Has the host cut the polyline to what an int can hold, and passes the pieces to the 2DI slot.
template <Shading shading>
class Preclipped_Polyline {
public:
    // Members are initialised in the order of their declaration, so scope_ must stay ahead of
    // reach_, whose initialiser reads its origin.
    Preclipped_Polyline(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                        const Request<shading, KT_Point_D>& polyline)
        : renderer_(renderer), polyline_(polyline), outcodes_(polyline.count),
          points_(polyline.count), scope_(renderer, rendition),
          reach_(preclip_rectangle(scope_.origin)) {}

    void draw() const {
        const int count = polyline_.count;
        const int answer = KD_Clip(reach_, count, polyline_.points, outcodes_.data());
        if (answer == 0) return;
        if (answer == count) {
            round_points_d_to_dci(polyline_.point_list(), points_.data(), scope_.origin);
            return forward(count, polyline_.colors);
        }

        // Only Gouraud pieces need colours of their own; the other shadings point into the
        // caller's array and leave this buffer empty.
        const Small_Buffer<KT_RGB32, Host_Heap> colors(shading == gouraud ? count : 0);
        // With points in, in, out, out, the run 0 to 1 is drawn with its tail cut, k becomes 2,
        // and the pair 2, 3 is then tried as a crossing. An outside point followed by an inside
        // one draws nothing here, because the next run cuts that segment as its head.
        for (int k = 0; k < count;) {
            if (!outcodes_[k]) {
                const int end = end_of_run(outcodes_, k);
                draw_run(k, end, colors.data());
                k = end;
            } else if (++k < count && outcodes_[k] && !(outcodes_[k - 1] & outcodes_[k])) {
                draw_between_outside_points(k - 1, colors.data());
            }
        }
    }

private:
    // Points `first` to `end` - 1, between the cuts of the segments that enter and leave them.
    void draw_run(int first, int end, KT_RGB32* colors) const {
        // Counts the points written so far. If only points 2 and 3 of five are inside, the head
        // cut goes to 0, the points to 1 and 2, the tail cut to 3, and four are forwarded.
        int count = 0;
        if (first > 0) {
            KD_Preclip_Head(outcodes_[first - 1], reach_, polyline_.points + first - 1,
                            points_.data(), if_gouraud(polyline_.colors, first - 1),
                            if_gouraud(colors, 0));
            // A cut arrives without the origin taken off, unlike the points rounded below, so it
            // is moved exactly once.
            move_to_buffer(count++);
        }
        round_points_d_to_dci(polyline_.point_list().subspan(first, end - first), &points_[count],
                              scope_.origin);
        if constexpr (shading == gouraud)
            std::copy(polyline_.colors + first, polyline_.colors + end, colors + count);
        count += end - first;
        if (end < polyline_.count) {
            KD_Preclip_Tail(outcodes_[end], reach_, polyline_.points + end - 1, &points_[count],
                            if_gouraud(polyline_.colors, end - 1), if_gouraud(colors, count));
            move_to_buffer(count++);
        }
        // Without Gouraud shading a colour belongs to a segment. A piece with a head cut starts on
        // the segment from first - 1, so its colours start there too.
        forward(count, shading == gouraud ? colors : polyline_.colors_at(std::max(first - 1, 0)));
    }

    void draw_between_outside_points(int k, KT_RGB32* colors) const {
        // Outcodes without a common bit do not prove a hit: the segment may still pass a corner of
        // the rectangle, and then there is nothing to draw.
        if (!KD_Preclip_Ends(&outcodes_[k], reach_, polyline_.points + k, points_.data(),
                             if_gouraud(polyline_.colors, k), if_gouraud(colors, 0)))
            return;
        move_to_buffer(0);
        move_to_buffer(1);
        forward(2, shading == gouraud ? colors : polyline_.colors_at(k));
    }

    // Only Gouraud colours are cut.
    template <typename Color>
    static Color* if_gouraud(Color* colors, int k) {
        return shading == gouraud ? colors + k : nullptr;
    }

    void move_to_buffer(int k) const { points_[k] = relative_to(scope_.origin, points_[k]); }

    // The points are relative to the scope's origin, so the scope's rendition goes with them, not
    // the caller's. The next piece overwrites points_, so the receiver must be done with them on
    // return.
    void forward(int count, const KT_RGB32* colors) const {
        hand_over(by_shading<shading>(slot::draw_2di_polyline, slot::draw_2di_colorized_polyline,
                                      slot::draw_2di_gouraud_polyline),
                  renderer_, scope_.rendition,
                  Request<shading>{count, points_.data(), colors, polyline_.single});
    }

    const Software_Z_Buffer& renderer_;
    Request<shading, KT_Point_D> polyline_;
    Outcode_Buffer outcodes_;
    Point_Buffer points_; // enough for any piece: a cut stands in for an outside point
    Preclip_Scope scope_;
    KT_Int_Rectangle reach_;
};

template <Shading shading>
void draw_preclipped_polyline(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                              const Request<shading, KT_Point_D>& polyline) {
    if (polyline.has_points(1) && !is_empty(renderer.visible_rect(rendition)))
        Preclipped_Polyline<shading>(renderer, rendition, polyline).draw();
}

} // namespace zbuffer
