// The renderer that the host receives: the core's, completed by establish.
#pragma once

#include "module/slot_table.h"

namespace zbuffer {

class Established_Z_Buffer final : public Software_Z_Buffer {
public:
    explicit Established_Z_Buffer(const KT_Renderer_Data& template_renderer)
        : Software_Z_Buffer(template_renderer, forget_own_actions) {}

    // Fixes, from the current options, all that drawing relies on until the next call.
    int establish() override;

private:
    struct Named_Caches {
        KT_Holder<Mask_Cache_Data> requested, current;
    };

    void establish_color_buffer(KT_Image_Format format);
    void establish_depth_buffer(bool wanted);
    void establish_mask_cache();
    void establish_merge_colors();

    bool fits(const KT_Shared_Image& image, KT_Image_Format format) const;
    void create_buffer(KT_Shared_Image& buffer, KT_Image_Format format) const;
    void forget_color_buffer() const;
    Named_Caches find_named_caches() const;

    Slot_Binder slots_{action_table, this};
    // "Mask Cache" owns nothing, and a later establish may use what it names. So that is held even
    // while "Use Mask" is off, and from the start: the template renderer may have brought it.
    Named_Caches named_caches_ = find_named_caches();
};

} // namespace zbuffer
