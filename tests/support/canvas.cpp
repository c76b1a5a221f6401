// The fixture of every test of an action.
#include "tests/support/canvas.h"

#include <cstring>

namespace testing_support {
namespace {

// Every format but the two named counts as one byte per pixel, so these helpers do not suit a
// mask, which packs eight pixels into a byte.
std::size_t pixel_size(const Image_Data& image) {
    return image.format == KT_Image_Format::rgb32     ? 4
           : image.format == KT_Image_Format::depth16 ? 2
                                                      : 1;
}

// Row 0 is the bottom row. Nothing checks the range, so callers must keep column and row inside
// the image.
std::uint8_t* cell(const Image_Data& image, int column, int row) {
    return image.rows[row] + column * pixel_size(image);
}

std::uint32_t read(const Image_Data& image, int column, int row) {
    // Must start at 0, since the copy below overwrites only one or two bytes for the narrower
    // formats. Copying bytes also works where a row starts at an odd address.
    std::uint32_t value = 0;
    std::memcpy(&value, cell(image, column, row), pixel_size(image));
    return value;
}

// A missing image gives an empty list, which is how a canvas without a depth buffer gets empty
// depths.
std::vector<std::uint32_t> read_all(const KT_Shared_Image& image) {
    std::vector<std::uint32_t> values;
    for (int row = 0; image && row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
            values.push_back(read(*image, column, row));
    return values;
}

// Writes through `rows` and not through unique(), which could detach a copy and leave the
// renderer's own buffer unchanged. Narrow formats take only the first bytes of the value.
void fill_image(const KT_Shared_Image& image, std::uint32_t value) {
    for (int row = 0; image && row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
            std::memcpy(cell(*image, column, row), &value, pixel_size(*image));
}

} // namespace

// The base starts one column too wide, so establishing the real width counts as a change of size.
// The hook has to be set between the two, and because it captures `this`, the canvas must stay
// where it was built.
Canvas::Canvas(const Variant& variant, int width, int height, KT_Int_XY origin, const char* module,
               const KT_Renderer_Data* template_renderer)
    : Loaded_Renderer(module, {.width = width + 1, .height = height}, template_renderer) {
    // The window changes size now, so that both buffers are created where we can see them.
    create_image = [this](int image_width, int image_height, KT_Image_Format format) {
        // The handle is both kept and returned, so canvas and renderer share one image. A later
        // request for the same kind replaces it.
        return (format == KT_Image_Format::depth16 ? depth_buffer : color_buffer) =
                   standin::make_image(image_width, image_height, format);
    };
    establish({width, height, variant.depth, variant.mapped, variant.blending, origin});
    state = rendition();
    fill(0);
}

void Canvas::mask_all_but(const KT_Int_Rectangle& visible) {
    set_option("Use Mask", true);
    // The option is set before this call so that the renderer is established with it on.
    establish();
    // Pixels sit at whole coordinates, so each side moves out by half a pixel to keep the border
    // pixels clearly inside: 2 to 4 becomes 1.5 to 4.5 and shows 2, 3 and 4.
    const float left = static_cast<float>(visible.xmin) - 0.5F;
    const float right = static_cast<float>(visible.xmax) + 0.5F;
    const float bottom = static_cast<float>(visible.ymin) - 0.5F;
    const float top = static_cast<float>(visible.ymax) + 0.5F;
    const KT_Point outline[] = {
        {left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}};
    window().complex_clip = KT_Contour_Set(4, outline, false);
}

void Canvas::fill(std::uint32_t color, std::uint16_t depth) {
    fill_image(color_buffer, color);
    fill_image(depth_buffer, depth);
}

std::uint32_t Canvas::pixel(int column, int row) const {
    return read(*color_buffer, column, row);
}

// Needs a variant with a depth buffer, as the handle is dereferenced unchecked.
std::uint32_t Canvas::depth(int column, int row) const {
    return read(*depth_buffer, column, row);
}

Snapshot Canvas::snapshot() const {
    return {read_all(color_buffer), read_all(depth_buffer)};
}

// Colours are hashed before depths, and the sizes are not mixed in, so compare checksums only
// between canvases of the same shape.
std::uint64_t Canvas::checksum() const {
    std::uint64_t hash = 0xCBF29CE484222325; // FNV-1a, a value at a time
    for (const auto& values : {read_all(color_buffer), read_all(depth_buffer)})
        for (const std::uint32_t value : values) hash = (hash ^ value) * 0x100000001B3;
    return hash;
}

Canvas::Picture Canvas::picture(const std::map<std::uint32_t, char>& legend) const {
    Picture rows;
    // Rows are stored from the bottom, so counting down puts the top row first.
    for (int row = color_buffer->height - 1; row >= 0; --row) {
        std::string& text = rows.emplace_back();
        for (int column = 0; column < color_buffer->width; ++column) {
            const std::uint32_t value = pixel(column, row);
            // The legend is consulted first, so an entry for 0 replaces the '.'.
            text += legend.contains(value) ? legend.at(value) : value == 0 ? '.' : '#';
        }
    }
    return rows;
}

} // namespace testing_support
