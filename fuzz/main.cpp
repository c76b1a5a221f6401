// The fuzz target: one input is played against both instruction sets in lockstep.
#include "fuzz/player.h"
#include "standin/standin.h"

#include <string_view>

namespace {

// The two can be compared because every image starts at a multiple of 8: the dither goes by a
// pixel's address.
void play(const fuzz::Input& input) {
    fuzz::Player best(ZBUFFER_MODULE, input);
    fuzz::Player baseline(ZBUFFER_BASELINE_MODULE, input);
    while (!best.has_finished()) {
        best.step();
        baseline.step();
        fuzz::require(best.pixels() == baseline.pixels(), "the two instruction sets differ");
    }
}

} // namespace

// libFuzzer only follows the modules that are loaded before it starts.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    play({{}, 0});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const long before = standin::live_allocations();
    const auto hash = std::hash<std::string_view>()({reinterpret_cast<const char*>(data), size});
    play({{data, size}, static_cast<std::uint32_t>(hash)});
    fuzz::require(standin::live_allocations() == before, "a block of the host's heap has leaked");
    return 0;
}
