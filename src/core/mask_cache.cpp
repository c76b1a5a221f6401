// Finds, makes and reuses masks.
#include "core/mask_cache.h"

#include <algorithm>
#include <new>

namespace zbuffer {
namespace {

// The host's heap fails with null. Going on without a mask would draw outside the clip.
template <typename Object>
Object* new_or_throw() {
    if (auto* object = new Object) return object;
    throw std::bad_alloc();
}

} // namespace

KT_Holder<Mask_Cache_Data> new_mask_cache() {
    return KT_Holder<Mask_Cache_Data>(new_or_throw<Mask_Cache_Data>());
}

KT_Counted* Mask_Cache_Data::clone() const {
    return new Mask_Cache_Data;
}

void Mask_Cache_Data::find_or_create(const KT_Contour_Set& clip, const Window& window) {
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& cached) {
        return cached.mask && cached.mask->key == clip->change_id && cached.window == window;
    });
    if (entry == entries_.begin()) return;
    if (entry == entries_.end()) {
        // The mask leaves the cache while it is redrawn, in case the host throws half-way.
        std::unique_ptr<Frame_Buffer_Mask> mask = std::move((--entry)->mask);
        if (!mask) mask.reset(new_or_throw<Frame_Buffer_Mask>());
        mask->establish_configuration(window.width, window.height, window.origin_x,
                                      window.origin_y);
        mask->clear_and_rasterize_mask(clip);
        *entry = {std::move(mask), window};
    }
    std::rotate(entries_.begin(), entry, entry + 1);
}

} // namespace zbuffer
