// The named options that the driver registers with the host.
#pragma once

#include "host/options.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zbuffer {

// The options of one table that the driver itself reads or writes. The table owns them.
struct Option_Handle_Set {
    KT_Option* color_buffer;
    KT_Option* mask_cache;
    KT_Option* use_mask;
    KT_Option* enable_tiling;
    KT_Option* merge_control_background_color;
    KT_Option* force_merge_control_on;
    KT_Option* zbuffer_write;
    KT_Option* zbuffer_test;
};

Option_Handle_Set register_renderer_options(KT_Option_Table& table);

// A bool is read as a byte, which a C caller's true may give any value but 0.
template <typename Value>
Value value_of(const KT_Option* option) {
    std::conditional_t<std::is_same_v<Value, bool>, std::uint8_t, Value> value;
    std::memcpy(&value, option->value->datum, sizeof value);
    return static_cast<Value>(value);
}

} // namespace zbuffer
