// Cuts a segment to the guard band, within which its 16.16 slope cannot overflow.
#pragma once

#include "lines_dci/line_painter.h"

#include <optional>

namespace zbuffer {

// Depth and colour are cut along with the position. Nothing when the segment misses the band.
std::optional<Segment> clip_segment_to_guard_band(const Segment& segment);

} // namespace zbuffer
