// The renderer that the host receives: the core's, completed by establish.
#pragma once

#include "module/slot_binder.h"

namespace zbuffer {

class Established_Z_Buffer final : public Software_Z_Buffer {
public:
    using Software_Z_Buffer::Software_Z_Buffer;

    // Fixes, from the current options, all that drawing relies on until the next call.
    int establish() override;

private:
    void establish_color_buffer(KT_Image_Format format);
    void establish_depth_buffer(bool wanted);
    void establish_mask_cache();
    void establish_merge_colors();

    bool fits(const KT_Shared_Image& image, KT_Image_Format format) const;
    void create_buffer(KT_Shared_Image& buffer, KT_Image_Format format) const;
    void forget(KT_Option* Option_Handle_Set::*option, const void* object) const;

    Slot_Binder slots_{*this};
};

} // namespace zbuffer
