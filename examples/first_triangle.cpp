// The least that an application does: load the module, draw a triangle, receive the picture.
#include "standin/loaded_renderer.h"

#include <cstdio>

int main() {
    standin::Loaded_Renderer renderer(ZBUFFER_MODULE, {.width = 64, .height = 64});
    // Set before the update at the end, so that the callback is in place when there is a picture
    // to show.
    renderer.show_image = [](const standin::Shown_Area& area) {
        // Row 32, then 32 pixels of four bytes. Blue comes first in memory, hence the indices 2,
        // 1, 0. The triangle spans x from 18 to 46 on this row, so the pixel lies well inside.
        const std::uint8_t* centre = area.image->rows[32] + 32 * 4;
        std::printf("red %d, green %d, blue %d\n", centre[2], centre[1], centre[0]);
    };

    KT_Rendition rendition = renderer.rendition();
    rendition.set_color({.blue = 0, .green = 128, .red = 255, .alpha = 255}, false);
    const KT_DCI_Point corners[] = {{4, 4, 1000}, {60, 4, 1000}, {32, 60, 1000}};
    renderer.draw(slot::clear_z_buffer, rendition);
    renderer.draw(slot::draw_dci_polytriangle, rendition, 3, corners);
    // The limits are inclusive: 0 to 63 is the whole width of 64.
    renderer.data().update({.xmin = 0, .xmax = 63, .ymin = 0, .ymax = 63});
}
