// The peer: Mesa's llvmpipe on one thread, called through OpenGL.
#pragma once

#include "bench/pass.h"
#include "bench/scene.h"

#include <memory>
#include <string>

namespace bench {

// Without the peer the functions below are not defined.
inline constexpr bool has_peer = ZBUFFER_PEER;

// Both throw std::runtime_error when OSMesa gives no llvmpipe.
std::string peer_version();
std::unique_ptr<Pass> peer_pass(const Scene& scene, Shading shading);

} // namespace bench
