// Where the cells of a colour buffer, a depth buffer or a mask lie in memory.
#pragma once

#include "host/image.h"

#include <cstddef>
#include <cstdint>

namespace zbuffer {

using Depth_Cell = std::uint16_t;

constexpr int cell_size(KT_Image_Format format) {
    return format == KT_Image_Format::rgb32 ? 4 : format == KT_Image_Format::depth16 ? 2 : 1;
}

// Rows count upwards from the bottom, which is the highest address.
struct Plane {
    Plane() = default;
    explicit Plane(const Image_Data& image) : bottom_row(image.rows[0]), pitch(image.pitch) {}

    explicit operator bool() const { return bottom_row != nullptr; }
    std::uint8_t* row(std::ptrdiff_t y) const { return bottom_row - y * pitch; }

    // The distance from the first cell of the bottom row; also that of a move by (x, y).
    std::ptrdiff_t offset(std::ptrdiff_t x, std::ptrdiff_t y, std::ptrdiff_t size) const {
        return x * size - y * pitch;
    }

    std::uint8_t* bottom_row = nullptr;
    std::ptrdiff_t pitch = 0;
};

} // namespace zbuffer
