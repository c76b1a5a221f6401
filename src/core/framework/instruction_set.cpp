// Asks the processor what it can run.
#include "core/framework/instruction_set.h"

#include <cpuid.h>
#include <immintrin.h>

namespace zbuffer {

#ifdef ZBUFFER_BASELINE_ONLY

bool processor_has_avx2() {
    return false;
}

#else

// Not __builtin_cpu_supports, which would give the module a static initialiser.
[[gnu::target("xsave")]] bool processor_has_avx2() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE)) return false;
    constexpr unsigned saves_wide_registers = 0x6;
    if ((_xgetbv(0) & saves_wide_registers) != saves_wide_registers) return false;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_AVX2);
}

#endif

} // namespace zbuffer
