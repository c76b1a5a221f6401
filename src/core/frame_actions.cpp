// Fills and copies rectangles of the buffers.
#include "core/frame_actions.h"

#include "core/pixel_rules.h"

#include <algorithm>
#include <cstring>

namespace zbuffer {
namespace {

// `value` is one word, or one byte four times over.
void fill_bytes(std::uint8_t* bytes, std::size_t count, Word value) {
    // A word such as 0x2A2A2A2A equals its low byte times 0x01010101 and can go to memset at any
    // count; 0x00FF0000 cannot.
    if (value == (value & 255) * 0x01010101) {
        std::memset(bytes, as_signed(value & 255), count);
        return;
    }
    // The library's copy has wider stores than this file may use, so it repeats a cached block.
    const std::size_t block = std::min<std::size_t>(count, 16384);
    // This path needs a count that is a multiple of four, or the last store would run past the
    // end. Colour rows of whole words meet that.
    for (std::size_t at = 0; at < block; at += sizeof value) store<Word>(bytes + at, value);
    // For 40000 bytes the first 16384 are copied to 16384, then 7232 of them to 32768. Source and
    // target never overlap, as memcpy requires.
    for (std::size_t at = block; at < count; at += block)
        std::memcpy(bytes + at, bytes, std::min(block, count - at));
}

// The word is laid down whatever the cell size, so a caller with narrower cells must repeat its
// value across all four bytes. Without a plane, nothing happens.
void fill_clip_rect(const Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                    const Plane& plane, std::size_t size, Word value) {
    const KT_Int_Rectangle visible = renderer.visible_rect(rendition);
    if (!plane || is_empty(visible)) return;
    const KT_Int_Rectangle area = renderer.to_buffer(visible);
    // Bounds are inclusive: columns 10 to 19 of four bytes make 40 bytes.
    const std::size_t row_bytes = (area.xmax - area.xmin + 1) * size;
    // Rows that fill the whole pitch have no gap between them, so one fill covers them all. It
    // starts at ymax because the highest row has the lowest address.
    if (row_bytes == static_cast<std::size_t>(plane.pitch))
        return fill_bytes(plane.row(area.ymax), row_bytes * (area.ymax - area.ymin + 1), value);
    for (int row = area.ymax; row >= area.ymin; --row)
        fill_bytes(plane.row(row) + area.xmin * size, row_bytes, value);
}

// Keeps the output if it is what is wanted. The old image goes before the new one comes.
void prepare_output(KT_Shared_Image& output, int width, int height, KT_Image_Format format,
                    int pitch) {
    // The pitch is not compared, so copies into a kept image must go through its row pointers.
    if (output && output->width == width && output->height == height && output->format == format)
        return;
    output = {};
    output = KT_Shared_Image(width, height, format, pitch);
}

// A rectangle may stick out of the buffer, but a wild one must not exhaust the host's memory.
bool is_reasonable_side(std::int64_t side, int buffer_side) {
    // Crossed corners give a side below 1 and are refused here. A buffer 20000 wide raises its
    // limit to 20000.
    return side >= 1 && side <= std::max(buffer_side, 16384);
}

// A request that cannot be met leaves the output empty, so the caller never mistakes an old image
// for a result.
void read_back(const Software_Z_Buffer& renderer, const KT_Shared_Image& buffer,
               const Read_Back_Request& request) {
    if (!request.output) return;
    KT_Shared_Image& output = *request.output;
    // Depth reads need a colour buffer too. No format is converted: native simply means the
    // buffer's own.
    if (!renderer.frame.color || !buffer || !request.top_left || !request.bottom_right ||
        !request.format ||
        (*request.format != buffer->format && *request.format != KT_Image_Format::native)) {
        output = {};
        return;
    }
    const KT_Int_Rectangle wanted{request.top_left->x, request.bottom_right->x,
                                  request.bottom_right->y, request.top_left->y};
    // Widened before subtracting, since corners at the two ends of the int range lie 2^32 cells
    // apart, counted inclusively.
    const std::int64_t width = std::int64_t{wanted.xmax} - wanted.xmin + 1;
    const std::int64_t height = std::int64_t{wanted.ymax} - wanted.ymin + 1;
    const int size = cell_size(buffer->format);

    // Read before prepare_output, which may replace the image and its flag with it. Such an output
    // takes the size of the whole buffer, not of the requested rectangle.
    const bool mirrors_buffer =
        output && output->full_buffer && buffer->format == KT_Image_Format::rgb32;
    if (mirrors_buffer) {
        prepare_output(output, buffer->width, buffer->height, buffer->format, buffer->pitch);
        output.get()->full_buffer = true;
    } else if (is_reasonable_side(width, buffer->width) &&
               is_reasonable_side(height, buffer->height)) {
        prepare_output(output, static_cast<int>(width), static_cast<int>(height), buffer->format,
                       static_cast<int>(width) * size);
    } else {
        output = {};
        return;
    }

    const KT_Int_Rectangle visible = intersection(wanted, renderer.window_rect());
    if (is_empty(visible)) return;
    const KT_Int_Rectangle area = renderer.to_buffer(visible);
    const std::ptrdiff_t left = std::ptrdiff_t{area.xmin} * size;
    // A mirror receives each row at its place in the buffer. Otherwise the highest visible row
    // becomes top-down row 0: with ymax 99, row 97 goes to row 2.
    for (int row = area.ymax; row >= area.ymin; --row)
        std::memmove(
            mirrors_buffer ? output->rows[row] + left : output->rows_top_down[area.ymax - row],
            buffer->rows[row] + left, static_cast<std::size_t>(area.xmax - area.xmin + 1) * size);
}

} // namespace

void draw_window(Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    if (rendition->face->pattern != Face_Record::solid) {
        const KT_Int_Rectangle& r = rendition->window->clip_rect;
        // A patterned face is drawn as spans; only a solid one can be filled as plain memory.
        return KD_Span_DC_Rectangle(&renderer, &rendition, r.xmin, r.xmax, r.ymin, r.ymax);
    }
    const Color_Record& colors = *rendition->color;
    // Index cells are one byte, so 0x1A3 is cut to 0xA3 and repeated as 0xA3A3A3A3.
    if (renderer.frame.holds_indices)
        fill_clip_rect(renderer, rendition, renderer.frame.color, 1,
                       (colors.window_index & 255U) * 0x01010101);
    else
        fill_clip_rect(renderer, rendition, renderer.frame.color, sizeof(Word),
                       to_word(colors.window_color));
}

void clear_z_buffer(Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    // Sets each 16-bit cell to 65535, the largest depth it can hold.
    fill_clip_rect(renderer, rendition, renderer.frame.depth, sizeof(Depth_Cell), all_bits);
}

void draw_dci_depth_image(Software_Z_Buffer& renderer, const Image_Request& request) {
    if (!renderer.frame.depth || !request.start || !request.end) return;
    // The first row is written even when the second corner lies above it.
    const KT_DCI_Point end{request.end->x, std::min(request.start->y, request.end->y), 0};
    // The request points at the local `end`, which therefore has to outlive the copy.
    if (const auto image = Visible_Image::of(
            renderer, {request.start, &end, request.row_bytes, request.cells}, sizeof(Depth_Cell)))
        image->copy_to(renderer.frame.depth, sizeof(Depth_Cell));
}

void get_dci_color_image(Software_Z_Buffer& renderer, const Read_Back_Request& request) {
    read_back(renderer, renderer.color_buffer, request);
}

void get_dci_depth_image(Software_Z_Buffer& renderer, const Read_Back_Request& request) {
    read_back(renderer, renderer.depth_buffer, request);
}

} // namespace zbuffer
