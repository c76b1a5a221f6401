// A parametric clip in double precision; the ends may lie 2^32 apart.
#include "lines_2di/guard_band.h"

#include "core/framework/rounding.h"

#include <algorithm>
#include <limits>

namespace zbuffer {
namespace {

constexpr int band_low = guard_rectangle.xmin, band_high = guard_rectangle.xmax;

using Axis = int KT_DCI_Point::*;
constexpr std::array<Axis, 2> axes{&KT_DCI_Point::x, &KT_DCI_Point::y};

// Where a segment meets an edge of the band. Without an axis, an end that needs no cut.
struct Crossing {
    double t;
    Axis axis = nullptr;
    int edge = 0;
};

double difference(const Segment& s, Axis axis) {
    return static_cast<double>(s[1].point.*axis) - s[0].point.*axis;
}

// With the edge that one end lies beyond, if it does.
std::optional<Crossing> crossing(const Segment& s, const Line_End& end, Axis axis) {
    const int edge = std::clamp(end.point.*axis, band_low, band_high);
    if (edge == end.point.*axis) return {};
    const double distance = static_cast<double>(edge) - s[0].point.*axis;
    // Parallel to the edge, the quotient is infinite and rejects the segment.
    static_assert(std::numeric_limits<double>::is_iec559);
    return Crossing{distance / difference(s, axis), axis, edge};
}

Line_End cut(const Segment& s, const Crossing& at) {
    Line_End end{};
    for (const Axis axis : axes) {
        // An offset may exceed any int, but the sum is brought back into the band.
        const double offset = difference(s, axis) * at.t;
        const auto rounded = static_cast<std::int64_t>(plus_half(offset));
        end.point.*axis = static_cast<int>(
            std::clamp<std::int64_t>(s[0].point.*axis + rounded, band_low, band_high));
    }
    end.point.*at.axis = at.edge;
    end.point.z = round_to_int(difference(s, &KT_DCI_Point::z) * at.t + s[0].point.z);
    for (const auto channel : {&KT_RGB32::blue, &KT_RGB32::green, &KT_RGB32::red, &KT_RGB32::alpha})
        end.color.*channel = static_cast<std::uint8_t>(
            round_to_int((s[1].color.*channel - s[0].color.*channel) * at.t + s[0].color.*channel));
    return end;
}

} // namespace

std::optional<Segment> clip_segment_to_guard_band(const Segment& segment) {
    Crossing entry{0}, exit{1};
    for (const Axis axis : axes) {
        if (const auto in = crossing(segment, segment[0], axis); in && in->t > entry.t) entry = *in;
        if (const auto out = crossing(segment, segment[1], axis); out && out->t < exit.t)
            exit = *out;
    }
    if (entry.t > exit.t) return {};
    return Segment{entry.axis ? cut(segment, entry) : segment[0],
                   exit.axis ? cut(segment, exit) : segment[1]};
}

} // namespace zbuffer
