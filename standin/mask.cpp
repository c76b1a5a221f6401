// Rasterises a complex clip: a pixel shows when its device point is inside by the even-odd rule.
#include "standin/observer.h"
#include "standin/outline.h"
#include "standin/safe_values.h"

namespace {

// The first column at or right of each place where the outline crosses the height `y`, in order.
void find_crossings(std::span<const KT_Point> outline, double y, double origin_x, int width,
                    standin::Heap_Vector<int>& columns) {
    columns.clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const KT_Point& a = outline[i];
        const KT_Point& b = outline[(i + 1) % outline.size()];
        if ((a.y <= y) == (b.y <= y)) continue;
        const double x = a.x + (y - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y);
        columns.push_back(standin::nearest_int(std::ceil(x) - origin_x, 0, width));
    }
    std::ranges::sort(columns);
}

} // namespace

Frame_Buffer_Mask::~Frame_Buffer_Mask() = default;

void Frame_Buffer_Mask::establish_configuration(int width, int height, int origin_x, int origin_y) {
    standin::announce(__func__);
    mask_image = standin::make_image(width, height, KT_Image_Format::bits);
    origin_ = {origin_x, origin_y};
    key = 0;
}

void Frame_Buffer_Mask::clear_and_rasterize_mask(const KT_Contour_Set& clip) {
    standin::announce(__func__);
    if (!mask_image || !clip) return;
    const std::span<const KT_Point> outline = standin::outline_of(clip).points();
    standin::Heap_Vector<int> crossings;
    crossings.reserve(outline.size()); // nothing can fail once the old mask is being overwritten

    for (int row = 0; row < mask_image->height; ++row) {
        std::uint8_t* bits = mask_image->rows[row];
        std::fill_n(bits, mask_image->pitch, 0xFF);
        find_crossings(outline, static_cast<double>(origin_.y) + row, origin_.x, mask_image->width,
                       crossings);
        for (std::size_t i = 1; i < crossings.size(); i += 2)
            for (int column = crossings[i - 1]; column < crossings[i]; ++column)
                bits[column / 8] &= static_cast<std::uint8_t>(~(0x80 >> column % 8));
    }
    key = clip->change_id;
}
