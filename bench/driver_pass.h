// Our side: a loaded module, driven through its action table as the host would.
#pragma once

#include "bench/pass.h"
#include "bench/scene.h"

#include <memory>

namespace bench {

// How a fill departs from the solid RGB one.
enum class Twist { none, mapped, masked, pattern, user_pattern, float_points };

std::unique_ptr<Pass> driver_pass(const char* module, const Scene& scene, Shading shading,
                                  Twist twist = Twist::none);

// What can be done to the whole window at once.
enum class Block {
    window_fill,
    depth_clear,
    image,
    indexed_image,
    depth_image,
    tested_image,
    blended_image,
};

std::unique_ptr<Pass> block_pass(const char* module, Block block);
// The same bytes of the same buffer, written by `memset` or `memcpy`.
std::unique_ptr<Pass> memory_pass(const char* module, Block block);

} // namespace bench
