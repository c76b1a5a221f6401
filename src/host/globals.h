// The host's two global records.
#pragma once

#include "host/values.h"

#include <array>
#include <atomic>
#include <cstdint>

struct KT_Globals {
    // The source of every change id.
    std::atomic<int> change_counter;
    // The built-in fill patterns: eight rows of one byte each.
    std::array<const std::uint8_t*, 74> pattern_table;
};

struct KT_Shared_Tables {
    // Ordered-dither thresholds, eight rows of eight.
    std::array<std::uint16_t, 64> dither_matrix;
};

extern KORVEL_API KT_Globals KORVEL;
extern KORVEL_API const KT_Shared_Tables SHARED;
