// The one pixel rule that calls the host.
#include "core/pixel_rules.h"

namespace zbuffer {

// Merges two palette indices by ANDing their colours and asking the palette for the closest entry;
// background and equal indices need no lookup.
Word merge_pixel_mapped(const Software_Z_Buffer& renderer, Word stored, Word index) {
    const Merge_Colors& colors = renderer.merge_colors;
    if (stored != colors.background_index) {
        if (stored == index) return stored;
        const KT_Palette& palette = renderer.current_renderer_options.palette();
        const Word both =
            to_word(palette.color(as_signed(stored))) & to_word(palette.color(as_signed(index)));
        index = palette.closest_match(std::bit_cast<KT_RGB32>(both | alpha_bits), false) & 255;
    }
    // Background pixels arrive here with `index` unchanged, so this swap covers both cases.
    return index == colors.background_index ? colors.near_index : index;
}

} // namespace zbuffer
