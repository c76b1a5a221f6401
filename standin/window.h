// Where a renderer's window lies in device coordinates.
#pragma once

#include "host/renderer_data.h"
#include "standin/safe_values.h"

namespace standin {

// Bounds are inclusive: origin 10 and size 4 give 10 to 13, and size 0 gives an empty 10 to 9.
// Doubles keep the sum from overflowing.
inline KT_Int_Rectangle window_of(const KT_Renderer_Data& renderer) {
    const KT_Renderer_Options& options = renderer.get_renderer_options();
    const KT_Int_XY origin = options.local_coordinates() ? KT_Int_XY{} : options.window_origin();
    return {origin.x, nearest_int(origin.x - 1.0 + options.window_size().x), origin.y,
            nearest_int(origin.y - 1.0 + options.window_size().y)};
}

} // namespace standin
