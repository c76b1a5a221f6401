// Unsigned 32-bit words, alone or four in a row, which every instruction set has alike.
#pragma once

#include <cstdint>

namespace zbuffer {

using Word = std::uint32_t;
// Four values that belong together, such as blue, green, red and alpha.
using Quad = Word __attribute__((vector_size(16)));
using Float_Quad = float __attribute__((vector_size(16)));

inline constexpr Word all_bits = ~Word{0};

} // namespace zbuffer
