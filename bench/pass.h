// What the benchmark times: one renderer, set up to draw one picture again and again.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

inline constexpr int width = 1920, height = 1080;
inline constexpr std::uint16_t cleared_depth = 0xFFFF;

using Depths = std::vector<std::uint16_t>; // bottom row first

class Pass {
public:
    Pass() = default;
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    virtual ~Pass() = default;

    virtual void clear() = 0;
    // The only part that is timed. It returns when the last pixel has been written.
    virtual void draw() = 0;
    virtual Depths depths() const = 0;
};

} // namespace bench
