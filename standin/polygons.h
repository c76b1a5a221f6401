// The geometry of polygons.
#pragma once

#include "standin/heap.h"

#include <array>
#include <span>

namespace standin {

using Triangle = std::array<const KT_Point*, 3>;

// The n - 2 triangles of a polygon of n points, seen along the axis nearest to `direction`. They
// tile it exactly unless it crosses itself.
Heap_Vector<Triangle> cut_into_triangles(std::span<const KT_Point> points,
                                         const KT_Vector& direction);

} // namespace standin
