// What a pre-clipped action sets up before it passes its points on in buffer coordinates.
#pragma once

#include "core/framework/scoped_value.h"
#include "core/renderer.h"

namespace zbuffer {

// Within this distance of the window's origin a point fits an int, and needs no pre-clip.
inline constexpr int preclip_reach = 1 << 30;

constexpr KT_Int_Rectangle preclip_rectangle(KT_Int_XY origin) {
    return {saturating_add(origin.x, -preclip_reach), saturating_add(origin.x, preclip_reach),
            saturating_add(origin.y, -preclip_reach), saturating_add(origin.y, preclip_reach)};
}

// While it lives, the renderer's origin is (0, 0). Something of the clip rectangle must be visible.
class Preclip_Scope {
public:
    Preclip_Scope(Software_Z_Buffer& renderer, const KT_Rendition& callers_rendition)
        : origin(renderer.window_origin), rendition(callers_rendition),
          hard_clip_(renderer.to_buffer(renderer.visible_rect(callers_rendition))),
          zero_origin_(renderer.window_origin, {0, 0}, origin) {
        rendition.set_hard_clip_unrestricted(hard_clip_, false);
    }

    const KT_Int_XY origin; // as it was, and will be again
    KT_Rendition rendition; // the caller's, with its clip rectangle in buffer coordinates

private:
    KT_Int_Rectangle hard_clip_;
    Scoped_Value<KT_Int_XY> zero_origin_;
};

} // namespace zbuffer
