// A rectangle of the caller's pixels or depths, and the part of it that falls into the buffers.
#pragma once

#include "core/renderer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zbuffer {

struct Image_Request {
    // The last two arguments of a 32-bit image matter only to the host's own drawing.
    Image_Request(const KT_DCI_Point* top_left, const KT_DCI_Point* bottom_right, int stride,
                  const void* first_cell, int /*packing_size*/ = 0,
                  const KT_Packing* /*packing*/ = nullptr)
        : start(top_left), end(bottom_right), row_bytes(stride), cells(first_cell) {}

    const KT_DCI_Point *start, *end;
    int row_bytes;
    const void* cells;
};

class Visible_Image {
public:
    // Nothing when the request is malformed or misses the window.
    static std::optional<Visible_Image> of(const Software_Z_Buffer& renderer,
                                           const Image_Request& image, int size) {
        if (!image.start || !image.end || !image.cells) return {};
        const KT_Int_Rectangle visible = intersection(
            {image.start->x, image.end->x, image.end->y, image.start->y}, renderer.window_rect());
        if (is_empty(visible)) return {};
        Visible_Image result;
        result.area = renderer.to_buffer(visible);
        result.skipped_columns = std::int64_t{visible.xmin} - image.start->x;
        result.top_left_ = static_cast<const std::uint8_t*>(image.cells) +
                           result.skipped_columns * size +
                           (std::int64_t{image.start->y} - visible.ymax) * image.row_bytes;
        result.row_bytes_ = image.row_bytes;
        return result;
    }

    // The first visible cell for a buffer row.
    const std::uint8_t* source(int row) const { return top_left_ + (area.ymax - row) * row_bytes_; }

    void copy_to(const Plane& plane, std::ptrdiff_t size) const {
        const std::ptrdiff_t bytes = (area.xmax - area.xmin + 1) * size;
        const int rows_at_once =
            bytes == plane.pitch && bytes == row_bytes_ ? area.ymax - area.ymin + 1 : 1;
        for (int row = area.ymax; row >= area.ymin; row -= rows_at_once)
            std::memmove(plane.row(row) + area.xmin * size, source(row), bytes * rows_at_once);
    }

    KT_Int_Rectangle area{}; // in buffer coordinates
    std::int64_t skipped_columns = 0;

private:
    const std::uint8_t* top_left_ = nullptr;
    std::ptrdiff_t row_bytes_ = 0;
};

} // namespace zbuffer
