// Images, each in a block of exactly its size so that a sanitizer sees every overrun.
#include "standin/heap.h"
#include "standin/observer.h"

#include <algorithm>
#include <climits>

namespace standin {
namespace {

// Builds images whose pixels lie in one block, with two tables of row addresses over it, one from
// the top and one from the bottom. The constructor settles the pitch, checks the total size,
// allocates, and then fills the tables. Both `make_image` and the constructor of `KT_Shared_Image`
// end up there.
constexpr std::int64_t largest_image = 1 << 30; // bytes, the row tables included

// Bits round up to whole bytes, so 10 pixels take 2. The 64-bit width keeps the product by 4 from
// overflowing.
std::int64_t row_size(std::int64_t width, KT_Image_Format format) {
    switch (format) {
    case KT_Image_Format::bits: return (width + 7) / 8;
    case KT_Image_Format::index8: return width;
    case KT_Image_Format::depth16: return width * 2;
    default: return width * 4;
    }
}

class Image final : public Cloneable<Image, Image_Data> {
public:
    Image(int columns, int row_count, KT_Image_Format pixel_format, int least_pitch) {
        width = std::max(columns, 0);
        height = std::max(row_count, 0);
        format = pixel_format;
        // A row of 40 bytes with a least pitch of 64 gets 64; with 0 it stays at 40, without
        // padding.
        pitch = static_cast<int>(
            std::clamp<std::int64_t>(row_size(width, format), std::max(least_pitch, 0), INT_MAX));
        const std::int64_t size = std::int64_t{pitch} * height;
        // Must come before the allocation.
        if (size + std::int64_t{2 * sizeof(void*)} * height > largest_image) throw std::bad_alloc();
        // Even a row of no pixels has an address.
        pixels_.resize(std::max<std::int64_t>(size, 1));
        find_rows();
    }

    // The copied tables would still point into the other image's pixels, so they are rebuilt.
    Image(const Image& other) : Cloneable(other), pixels_(other.pixels_) { find_rows(); }

private:
    // Needs the final `pixels_`, `height` and `pitch`; resizing the pixels afterwards would leave
    // the addresses dangling.
    void find_rows() {
        top_down_.resize(height);
        for (std::size_t row = 0; row < top_down_.size(); ++row)
            top_down_[row] = pixels_.data() + row * pitch;
        bottom_up_.assign(top_down_.rbegin(), top_down_.rend());
        rows_top_down = top_down_.data();
        rows = bottom_up_.data();
    }

    Heap_Vector<std::uint8_t> pixels_;
    Heap_Vector<std::uint8_t*> top_down_, bottom_up_;
};

} // namespace

KT_Shared_Image make_image(int width, int height, KT_Image_Format format) {
    return KT_Shared_Image(make<Image_Data, Image>(width, height, format, 0).get());
}

} // namespace standin

KT_Shared_Image::KT_Shared_Image(int width, int height, KT_Image_Format format, int pitch) {
    standin::announce(__func__);
    KT_Holder::operator=(standin::make<Image_Data, standin::Image>(width, height, format, pitch));
}
