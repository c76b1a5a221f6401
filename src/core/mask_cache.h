// The masks of the most recently used complex clips, which are costly to rasterise.
#pragma once

#include "host/contours.h"

#include <array>
#include <memory>

namespace zbuffer {

class Mask_Cache_Data final : public KT_Counted {
public:
    // Renderers may share a cache, and a mask serves only the window that it was made for.
    struct Window {
        int width, height, origin_x, origin_y;

        bool operator==(const Window&) const = default;
    };

    // An empty cache: masks are never shared between caches.
    KT_Counted* clone() const override;

    // Makes the mask of `clip` the head, rasterising it if need be.
    void find_or_create(const KT_Contour_Set& clip, const Window& window);

    const Image_Data& head() const { return *entries_.front().mask->mask_image; }
    void clear() { entries_ = {}; }

private:
    struct Entry {
        std::unique_ptr<Frame_Buffer_Mask> mask;
        Window window{};
    };

    std::array<Entry, 4> entries_; // the most recently used first, unused ones last
};

KT_Holder<Mask_Cache_Data> new_mask_cache();

} // namespace zbuffer
