// The kernels for triangles inside the clip rectangle. Compiled once for each instruction set.
#include "triangles_dci/fill_kernels.h"

namespace zbuffer::ZBUFFER_ISA {

constinit const Kernel_Table<dci_fill_rules> dci_fill_kernels = make_kernels<dci_fill_rules>();

} // namespace zbuffer::ZBUFFER_ISA
