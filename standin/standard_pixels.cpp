// The standard drawing of markers, images and patterned windows, kept to the pixels that show.
#include "standin/observer.h"
#include "standin/window.h"

#include <cstring>

namespace {

using standin::nearest_int;

// Bounds are inclusive, in the order xmin, xmax, ymin, ymax. Without a common pixel the result has
// a minimum above its maximum: 0 to 3 with 5 to 9 gives 5 to 3. Callers rely on that to draw
// nothing.
KT_Int_Rectangle overlap(const KT_Int_Rectangle& a, const KT_Int_Rectangle& b) {
    return {std::max(a.xmin, b.xmin), std::min(a.xmax, b.xmax), std::max(a.ymin, b.ymin),
            std::min(a.ymax, b.ymax)};
}

KT_Int_Rectangle visible_area(const KT_Renderer_Data& renderer, const KT_Rendition& rendition) {
    return overlap(standin::window_of(renderer), rendition->window->clip_rect);
}

// Sends the visible part of an image to the pixel slot, one call a pixel. Pixel is the stored
// type, and color_of turns it into a colour.
template <typename Pixel, typename Color_Of>
void draw_image(std::size_t slot_number, const KT_Renderer_Data* renderer,
                const KT_Rendition* rendition, const KT_DCI_Point* start, const KT_DCI_Point* end,
                int row_bytes, const Pixel* pixels, Color_Of color_of) {
    if (standin::taken_over({slot_number, renderer, rendition, 0, pixels})) return;
    if (!renderer || !rendition || !start || !end || !pixels) return;
    // The start is the top left corner and the end the bottom right, with y growing upwards, hence
    // end->y as the minimum.
    const KT_Int_Rectangle area =
        overlap({start->x, end->x, end->y, start->y}, visible_area(*renderer, *rendition));
    // The counters are wider than int, so stepping past INT_MAX or INT_MIN ends the loop and the
    // differences below cannot overflow.
    for (std::int64_t y = area.ymax; y >= area.ymin; --y) {
        for (std::int64_t x = area.xmin; x <= area.xmax; ++x) {
            // Offsets count from the start of the image, not of the visible area, so a clipped
            // image stays in place. With the start at (9, 21) and rows of 12 bytes, pixel (10, 20)
            // of 4 bytes lies at 12 + 4 = 16.
            const auto* row =
                reinterpret_cast<const std::byte*>(pixels) + (start->y - y) * row_bytes;
            Pixel pixel;
            // Copied because row_bytes need not keep the rows aligned for Pixel.
            std::memcpy(&pixel, row + (x - start->x) * sizeof pixel, sizeof pixel);
            const KT_RGB32 color = color_of(pixel);
            // The whole image lies at the depth of its start; end->z is not used.
            const KT_DCI_Point point{static_cast<int>(x), static_cast<int>(y), start->z};
            renderer->call(slot::draw_dci_pixel, rendition, &point, &color);
        }
    }
}

} // namespace

void KD_Standard_Draw_2DI_Polymarker(const KT_Renderer_Data* renderer,
                                     const KT_Rendition* rendition, int count,
                                     const KT_DCI_Point* points) {
    if (standin::taken_over({slot::draw_2di_polymarker.number, renderer, rendition, count, points}))
        return;
    if (!renderer || !rendition) return;
    const KT_Int_Rectangle area = visible_area(*renderer, *rendition);
    // A marker becomes one pixel at its point, whatever symbol the rendition asks for.
    for (const KT_DCI_Point& p : standin::safe_span(count, points))
        if (p.x >= area.xmin && p.x <= area.xmax && p.y >= area.ymin && p.y <= area.ymax)
            renderer->call(slot::draw_dci_pixel, rendition, &p, nullptr);
}

void KD_Standard_Draw_DCI_RGB32_Image(const KT_Renderer_Data* renderer,
                                      const KT_Rendition* rendition, const KT_DCI_Point* start,
                                      const KT_DCI_Point* end, int row_bytes,
                                      const KT_RGB32* pixels, int, const KT_Packing*) {
    draw_image(slot::draw_dci_rgb32_image.number, renderer, rendition, start, end, row_bytes,
               pixels, [](KT_RGB32 color) { return color; });
}

void KD_Standard_Draw_DCI_Index8_Image(const KT_Renderer_Data* renderer,
                                       const KT_Rendition* rendition, const KT_DCI_Point* start,
                                       const KT_DCI_Point* end, int row_bytes,
                                       const std::uint8_t* pixels) {
    // The palette is looked up inside the lambda, which runs after draw_image has checked the
    // renderer for null.
    draw_image(slot::draw_dci_index8_image.number, renderer, rendition, start, end, row_bytes,
               pixels,
               [&](int index) { return renderer->get_renderer_options().palette().color(index); });
}

void KD_Span_DC_Rectangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int xmin,
                          int xmax, int ymin, int ymax) {
    const KT_Int_Rectangle rectangle{xmin, xmax, ymin, ymax};
    standin::Observer* watching = standin::observer();
    if ((watching && watching->span_rectangle(rectangle)) || !renderer || !rendition) return;
    // The rendition's own clip rectangle is left out here, and is replaced by this area below.
    const KT_Int_Rectangle area = overlap(rectangle, standin::window_of(*renderer));
    if (area.xmin > area.xmax || area.ymin > area.ymax) return;

    // A copy, so that the caller's colours and clipping stay as they were.
    KT_Rendition backdrop = *rendition;
    Window_Record& window = backdrop.unique().window.unique();
    window.clip_rect = area;
    window.complex_clip = {};
    window.depth_enable = false;
    Color_Record& colors = backdrop.unique().color.unique();
    colors.color = colors.window_color;
    colors.color_index = colors.window_index;
    backdrop.unique().misc.unique().advanced_options = {};

    // A strip leaves out some of its border, so this one overshoots and the clip trims it.
    const int left = nearest_int(area.xmin - 1.0);
    // The sums are made in double, where INT_MAX + 1 does not overflow. An area from 0 to 3 gives
    // a strip from -1 to 4.
    const int right = nearest_int(area.xmax + 1.0);
    const int bottom = nearest_int(area.ymin - 1.0);
    const int top = nearest_int(area.ymax + 1.0);
    const KT_DCI_Point strip[] = {
        {left, bottom, 0}, {right, bottom, 0}, {left, top, 0}, {right, top, 0}};
    renderer->call(slot::draw_2di_polytriangle, &backdrop, 4, strip);
}
