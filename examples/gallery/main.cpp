// Draws one scene in each of the driver's six variants, and writes them side by side as a PNG.
#include "examples/gallery/scene.h"
#include "examples/gallery/sheet.h"
#include "examples/gallery/space.h"

#include <cstdio>
#include <exception>

namespace gallery {
namespace {

constexpr int margin = 12, caption = 30;
// A cell holds its right and lower margins; the sheet adds the left and upper ones once.
constexpr int cell_width = width + margin, cell_height = height + caption + margin;

// Draws the whole scene with a renderer of its own, so no state passes from one panel to the next.
// The option is set before establish, and the callback before update. The callback holds
// references to the renderer and the sheet, so it must not outlive this call.
void draw_panel(Sheet& sheet, const standin::Settings& settings, KT_Int_XY at) {
    standin::Loaded_Renderer renderer(ZBUFFER_MODULE, settings);
    renderer.set_option("Use Mask", true); // for complex clips
    renderer.establish();
    renderer.show_image = [&](const standin::Shown_Area& area) {
        sheet.paste(area, renderer.data().get_renderer_options().palette(), at);
    };

    renderer.data().begin_picture();
    renderer.draw(slot::clear_z_buffer, renderer.rendition());
    draw_backdrop(renderer);
    draw_solids(renderer);
    renderer.data().end_picture();
    renderer.data().update({0, width - 1, 0, height - 1});
}

// Rows are with and without a depth buffer; columns follow the order of color_systems, which the
// tests on column must match. The last panel starts at x = 12 + 2 * 524 = 1060 and ends with its
// margin at 1584, the sheet's width.
Sheet draw_gallery() {
    const std::string color_systems[] = {"RGB, blending", "RGB", "8-bit mapped"};
    Sheet sheet(margin + 3 * cell_width, margin + 2 * cell_height);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const standin::Settings settings{.width = width,
                                             .height = height,
                                             .depth = row == 0,
                                             .mapped = column == 2,
                                             .blending = column == 0};
            const KT_Int_XY at{margin + column * cell_width, margin + row * cell_height};
            draw_panel(sheet, settings, at);
            sheet.label(color_systems[column] + (settings.depth ? ", depth buffer" : ", no depth"),
                        {at.x + 2, at.y + height + 9});
        }
    }
    return sheet;
}

} // namespace
} // namespace gallery

// The try block covers the whole body. The path is printed only once the file has been written; a
// failure goes to stderr with exit code 1.
int main(int argc, char** argv) try {
    const char* path = argc > 1 ? argv[1] : "gallery.png";
    gallery::draw_gallery().write_png(path);
    std::puts(path);
} catch (const std::exception& error) {
    std::fprintf(stderr, "gallery: %s\n", error.what());
    return 1;
}
