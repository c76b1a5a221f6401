// Images: colour buffers, depth buffers, masks, textures and read-backs.
#pragma once

#include "host/counted.h"

#include <cstdint>

enum class KT_Image_Format : int {
    bits = 0, // one bit a pixel, the most significant bit leftmost
    index8 = 1,
    rgb32 = 2,
    depth16 = 3,
    native = 7, // only in a read-back request: whatever the buffer has
};

// Rows lie top row first in memory, `pitch` bytes apart, at any alignment.
class KORVEL_API Image_Data : public KT_Counted {
public:
    std::uint8_t* const* rows = nullptr; // entry 0 is the bottom row
    std::uint8_t* const* rows_top_down = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    KT_Image_Format format = KT_Image_Format::rgb32;
    // On the output of a read-back: it mirrors the whole buffer, and pixels keep their place.
    bool full_buffer = false;
};

class KORVEL_API KT_Shared_Image : public KT_Holder<Image_Data> {
public:
    using KT_Holder::KT_Holder;
    KT_Shared_Image() = default;
    // A new image, filled with zeros.
    KT_Shared_Image(int width, int height, KT_Image_Format format, int pitch);
};
