// The page on which the pictures are pasted and labelled.
#include "examples/gallery/sheet.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace gallery {

// Three bytes for each pixel, all 18: a dark grey page.
Sheet::Sheet(int width, int height)
    : width_(width), height_(height), bytes_(width * height * 3, 18) {}

// The index check covers the buffer as a whole, not the row: an x beyond the width lands in the
// next row, so callers must keep x within the page.
void Sheet::put(int x, int y, KT_RGB32 color) {
    const std::uint8_t pixel[] = {color.red, color.green, color.blue};
    std::memcpy(&bytes_.at((y * width_ + x) * sizeof pixel), pixel, sizeof pixel);
}

// The driver's y grows upwards and the sheet's downwards, so the rows are taken from the top one
// down. Both corners are inclusive.
void Sheet::paste(const standin::Shown_Area& area, const KT_Palette& palette, KT_Int_XY at) {
    for (int y = area.top_left.y; y >= area.bottom_right.y; --y) {
        const std::uint8_t* row = area.image->rows[y];
        for (int x = area.top_left.x; x <= area.bottom_right.x; ++x) {
            // Right for images of one byte per pixel; for rgb32 the four bytes of the pixel then
            // replace it.
            KT_RGB32 color = palette.color(row[x]);
            if (area.image->format == KT_Image_Format::rgb32)
                std::memcpy(&color, row + x * sizeof color, sizeof color);
            put(at.x + area.x + x - area.top_left.x, at.y + area.y + area.top_left.y - y, color);
        }
    }
}

void Sheet::label(std::string text, KT_Int_XY at) {
    // The font comes as upright rectangles, of which we fill each at twice its size.
    struct Rectangle {
        // Must match the 16 bytes that stb writes for each corner: three floats and a four-byte
        // colour, which we ignore.
        struct {
            float x, y, z, color;
        } corners[4];
    };
    // Room for 16 rectangles per character. stb stops when the buffer is full and returns how many
    // it wrote, to which we then shrink.
    std::vector<Rectangle> strokes(text.size() * 16);
    strokes.resize(stb_easy_font_print(0, 0, text.data(), nullptr, strokes.data(),
                                       static_cast<int>(strokes.size() * sizeof(Rectangle))));
    const auto twice = [](float value) { return static_cast<int>(2 * value); };
    // Corners 0 and 2 are opposite ones, top left and bottom right. The far edges are left out, so
    // rectangles that touch do not overlap.
    for (const auto& [corners] : strokes)
        for (int y = twice(corners[0].y); y < twice(corners[2].y); ++y)
            for (int x = twice(corners[0].x); x < twice(corners[2].x); ++x)
                put(at.x + x, at.y + y, {235, 225, 225, 255});
}

void Sheet::write_png(const std::string& path) const {
    // Our own stream, because stb's does not notice a full disk.
    std::ofstream file(path, std::ios::binary);
    const auto write = [](void* stream, void* data, int size) {
        static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(data), size);
    };
    // stb reports success whatever the stream did. The flush forces out what is still buffered, so
    // that a failure shows here and not in the destructor, which would swallow it.
    if (!file || !stbi_write_png_to_func(write, &file, width_, height_, 3, bytes_.data(), 0) ||
        !file.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace gallery
