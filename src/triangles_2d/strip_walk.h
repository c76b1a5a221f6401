// Splits a strip into runs of triangles inside a rectangle and triangles that cross it.
#pragma once

#include "core/framework/geometry.h"
#include "core/framework/small_buffer.h"

namespace zbuffer {

// The outcodes of a strip, as the host's `KD_Clip` gives them.
class Strip_Walk {
public:
    template <typename Point>
    Strip_Walk(const KT_Int_Rectangle& rectangle, int count, const Point* points)
        : outcodes_(count), count_(count),
          answer_(KD_Clip(rectangle, count, points, outcodes_.data())) {}

    bool all_inside() const { return answer_ == count_; }
    bool all_beyond_one_side() const { return answer_ == 0; }

    // Calls `draw_run(first, count)` and `draw_crossing(triangle)` in strip order.
    template <typename Run, typename Crossing>
    void walk(Run draw_run, Crossing draw_crossing) const {
        bool after_crossing = false;
        for (int k = 0; k < count_ - 2;) {
            const KT_Outcode a = outcodes_[k], b = outcodes_[k + 1], c = outcodes_[k + 2];
            if (a | b | c) {
                // Once triangles cross, they are not tested for lying wholly beyond one side.
                after_crossing = after_crossing || !(a & b & c);
                if (after_crossing) draw_crossing(k);
                ++k;
            } else {
                const int end = end_of_run(outcodes_, k);
                draw_run(k, end - k);
                k = end - 2;
                after_crossing = false;
            }
        }
    }

private:
    Outcode_Buffer outcodes_;
    int count_, answer_;
};

} // namespace zbuffer
