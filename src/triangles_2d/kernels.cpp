// The kernels for triangles that cross the clip rectangle. Compiled once for each instruction set.
#include "triangles_2d/crossing_rules.h"
#include "triangles_dci/fill_kernels.h"

namespace zbuffer::ZBUFFER_ISA {

constinit const Kernel_Table<crossing_fill_rules> crossing_fill_kernels =
    make_kernels<crossing_fill_rules, true>();

} // namespace zbuffer::ZBUFFER_ISA
