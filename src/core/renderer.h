// The renderer object, which every action receives first.
#pragma once

#include "core/framework/geometry.h"
#include "core/framework/plane.h"
#include "core/mask_cache.h"
#include "core/options.h"
#include "core/variant.h"
#include "host/renderer_data.h"

#include <array>
#include <cstdint>
#include <span>

namespace zbuffer {

// The buffers as the last establish checked them. Without them it is empty, and nothing is drawn.
struct Frame {
    Plane color, depth;
    int width = 0, height = 0;
    bool holds_indices = false;
};

struct Merge_Colors {
    std::uint32_t background_color, near_color;
    std::uint32_t background_index, near_index;
};

// The host's thresholds with every row written twice, so that eight can be read from any column.
class Dither_Table {
public:
    Dither_Table();

    const std::uint16_t* at(std::uintptr_t column, int row) const {
        return &rows_[row & 7][column & 7];
    }
    // The column of most paths is the pixel's address, wherever its row may start.
    const std::uint16_t* at(const std::uint8_t* pixel, int row) const {
        return at(reinterpret_cast<std::uintptr_t>(pixel), row);
    }

private:
    std::array<std::array<std::uint16_t, 16>, 8> rows_;
};

// The module completes it with `establish`, for which it must know every action.
class Software_Z_Buffer : public KT_Renderer_Data {
public:
    // A template that this driver has established brings actions of its variant, which
    // `forget_own_actions` empties. The host then fills them as in a copy of a blank template.
    Software_Z_Buffer(const KT_Renderer_Data& template_renderer,
                      void (*forget_own_actions)(std::span<Renderer_Action, slot::count>));

    KT_Counted* clone() const override { return nullptr; }
    const KT_Renderer_Options& get_renderer_options() const override;
    const KT_Renderer_Options& get_renderer_options() override;
    const KT_Option_Table& get_option_table() const override;
    void begin_picture() override {}
    void end_picture() override {}
    void update(const KT_Int_Rectangle& area) override;

    // False too for a function of an earlier establish that somebody kept.
    bool can_draw(Variant variant) const {
        return (has_depth(variant) ? frame.depth : frame.color) &&
               frame.holds_indices == is_mapped(variant);
    }

    // The pixels of the buffers, in device coordinates.
    KT_Int_Rectangle window_rect() const {
        if (!frame.color) return {0, -1, 0, -1};
        return {window_origin.x, saturating_add(window_origin.x, frame.width - 1), window_origin.y,
                saturating_add(window_origin.y, frame.height - 1)};
    }

    // What an action that clips may touch.
    KT_Int_Rectangle visible_rect(const KT_Rendition& rendition) const {
        return intersection(rendition->window->clip_rect, window_rect());
    }

    // For a part of the window that is not empty.
    KT_Int_Rectangle to_buffer(const KT_Int_Rectangle& r) const {
        return {r.xmin - window_origin.x, r.xmax - window_origin.x, r.ymin - window_origin.y,
                r.ymax - window_origin.y};
    }

    Option_Handle_Set requested_option_handles, current_option_handles;
    KT_Shared_Image color_buffer, depth_buffer;
    KT_Holder<Mask_Cache_Data> mask_cache; // empty unless "Use Mask" is on
    Mask_Cache_Data::Window mask_window{}; // keeps the true origin during a pre-clipped action
    Frame frame;
    KT_Int_XY window_origin{};
    KT_Color_Cube color_cube{{2, 2, 2}, 1.0F, 0};
    Dither_Table dither;
    bool z_buffer_write = true;
    int z_buffer_test = 2;
    int edge_depth_bias = 0; // not 0 only while the edges of a strip are drawn
    Merge_Colors merge_colors{};
    bool force_merge = false;
    const bool use_avx2;
};

inline bool merge_control_on(const Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    return renderer.force_merge || rendition->misc->merge_mode == Misc_Record::merge_control;
}

bool make_mask_current(const Software_Z_Buffer& renderer, const KT_Rendition& rendition);

// Whether a mask applies. If so, the head of the cache is now the mask of the rendition's clip.
// A renderer without buffers, which draws nothing, has the host rasterise nothing either.
inline bool mask_active(const Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    return renderer.mask_cache && renderer.frame.color && rendition->window->complex_clip &&
           make_mask_current(renderer, rendition);
}

} // namespace zbuffer
