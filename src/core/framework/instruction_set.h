// The two instruction sets that the triangle kernels are compiled for, and the choice between them.
#pragma once

// Whatever computes with vectors lives in a namespace named after its instruction set, so that the
// linker cannot hand an AVX2 copy of an inline function to a baseline caller.
#ifdef ZBUFFER_AVX2
#define ZBUFFER_ISA avx2
#else
#define ZBUFFER_ISA baseline
#endif

namespace zbuffer {

namespace ZBUFFER_ISA {}
using namespace ZBUFFER_ISA;

bool processor_has_avx2();

} // namespace zbuffer
