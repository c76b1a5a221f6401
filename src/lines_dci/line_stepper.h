// The segment rule: which pixels a segment has, in which order, and which a rectangle keeps.
#pragma once

#include "core/framework/geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zbuffer {

// In all sixteen directions, pixel k of a segment lies k cells along its major axis and
// (bias + k * increment) / modulus cells along the other.
struct Line_Stepper {
    KT_Int_XY start;
    KT_Int_XY major, minor; // a move of one cell along each axis, towards the end
    int length;             // in pixels; the end pixel belongs to the next segment
    int increment, modulus, bias;
};

// Whether a steep segment going down and to the left starts lower by the remainder of its slope,
// which gives it the pixels of the same segment drawn the other way.
enum class Start_Correction { off, on };

inline Line_Stepper classify_line(const KT_DCI_Point& from, const KT_DCI_Point& to,
                                  Start_Correction correction) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int columns = std::abs(dx), rows = std::abs(dy);
    const KT_Int_XY start{from.x, from.y}, sideways{dx < 0 ? -1 : 1, 0},
        upright{0, dy < 0 ? -1 : 1};
    const int slope = (columns << 16) / std::max(rows, 1); // columns for each row, in 16.16

    // Flat: each row holds a run of `slope` columns, the first half as many. A column on the very
    // boundary between two runs goes to the upper row.
    if (columns > rows)
        return {
            start, sideways, upright, columns, rows ? 0x10000 : 0, slope, (slope + upright.y) >> 1};

    // Steep: the column is rounded to nearest, with halves going right.
    const int remainder =
        correction == Start_Correction::on && dy < 0 ? (columns << 16) - slope * rows : 0;
    return {start, upright, sideways, rows, slope, 0x10000, dx < 0 ? 0x7FFF + remainder : 0x8000};
}

// Pixels `first` to `end` - 1 of a segment.
struct Step_Range {
    int first, end;
};

// The pixels inside a rectangle, in closed form: a segment costs only what is visible of it.
inline Step_Range visible_steps(const Line_Stepper& line, const KT_Int_Rectangle& r) {
    // The numbers of moves along one axis that end within the rectangle's bounds on that axis.
    const auto moves_inside = [&](KT_Int_XY move) {
        const std::int64_t from = move.x ? line.start.x : line.start.y;
        const std::int64_t low = (move.x ? r.xmin : r.ymin) - from,
                           high = (move.x ? r.xmax : r.ymax) - from;
        const auto limited = [&](std::int64_t moves) {
            return static_cast<int>(std::clamp<std::int64_t>(moves, 0, line.length));
        };
        return move.x + move.y > 0 ? Step_Range{limited(low), limited(high + 1)}
                                   : Step_Range{limited(-high), limited(1 - low)};
    };
    // The first pixel that lies so many cells along the minor axis.
    const auto crossing = [&](int cells) {
        const std::int64_t distance = std::int64_t{cells} * line.modulus - line.bias;
        if (distance <= 0) return 0;
        if (line.increment == 0) return line.length;
        return static_cast<int>(
            std::min<std::int64_t>((distance - 1) / line.increment + 1, line.length));
    };
    const Step_Range along = moves_inside(line.major), across = moves_inside(line.minor);
    return {std::max(along.first, crossing(across.first)),
            std::min(along.end, crossing(across.end))};
}

} // namespace zbuffer
