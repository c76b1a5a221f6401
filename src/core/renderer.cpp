// Constructs the renderer, publishes its two setters and shows its colour buffer.
#include "core/renderer.h"

#include "core/framework/instruction_set.h"

#include <cstring>
#include <utility>

namespace zbuffer {
namespace {

// Clients of the host find these two as option values and call them; they act at once.
void set_z_buffer_write(KT_Renderer_Data* renderer, std::uint8_t flag) {
    // The cast relies on being handed the renderer whose constructor published this setter.
    static_cast<Software_Z_Buffer*>(renderer)->z_buffer_write = flag != 0;
}

void set_z_buffer_test(KT_Renderer_Data* renderer, const int* mode) {
    // A null pointer keeps the current mode. The value is stored unchecked, since `Depth_Test`
    // takes whatever is neither 1 nor 5 as "not farther".
    if (mode) static_cast<Software_Z_Buffer*>(renderer)->z_buffer_test = *mode;
}

template <typename Function>
void publish(KT_Option* option, Function* setter) {
    // The datum receives the bytes of the function pointer itself, so a client must read them back
    // as a pointer of the same type.
    std::memcpy(option->value.unique().datum, &setter, sizeof setter);
}

} // namespace

// Repeats the matrix along each row, eight columns at a time: row 2, column 11 takes entry 2 * 8 +
// 3 = 19.
Dither_Table::Dither_Table() {
    for (std::size_t row = 0; row < rows_.size(); ++row)
        for (std::size_t column = 0; column < rows_[row].size(); ++column)
            rows_[row][column] = SHARED.dither_matrix[row * 8 + column % 8];
}

Software_Z_Buffer::Software_Z_Buffer(
    const KT_Renderer_Data& template_renderer,
    void (*forget_own_actions)(std::span<Renderer_Action, slot::count>))
    : KT_Renderer_Data(template_renderer),
      requested_option_handles(register_renderer_options(requested_option_table)),
      current_option_handles(register_renderer_options(current_option_table)),
      use_avx2(processor_has_avx2()) {
    requested_renderer_options.set_buffer_depth(16);
    requested_renderer_options.set_backing_store(true);
    requested_renderer_options.set_supports_complex_clip(true);
    // The table was copied from the template, so the renderer's own entries are cleared before the
    // standard actions are set.
    forget_own_actions(action_table);
    set_standard_actions(false);
    publish(current_option_handles.zbuffer_write, set_z_buffer_write);
    publish(current_option_handles.zbuffer_test, set_z_buffer_test);
}

const KT_Renderer_Options& Software_Z_Buffer::get_renderer_options() const {
    return options_owner->current_renderer_options;
}

const KT_Renderer_Options& Software_Z_Buffer::get_renderer_options() {
    // Without `as_const` this overload would call itself forever.
    return std::as_const(*this).get_renderer_options();
}

const KT_Option_Table& Software_Z_Buffer::get_option_table() const {
    return options_owner->current_option_table;
}

void Software_Z_Buffer::update(const KT_Int_Rectangle& area) {
    if (!frame.color) return;
    const KT_DCI_Point top_left{area.xmin, area.ymax, 0}, bottom_right{area.xmax, area.ymin, 0};
    // The host's window counts its rows from the top.
    const int top_row = wrapping_add(current_renderer_options.window_size().y,
                                     wrapping_subtract(window_origin.y, 1));
    // In a window 600 rows high with its origin at y = 0, `top_row` is 599, so an area whose ymax
    // is 599 is shown from row 0, and one whose ymax is 99 from row 500.
    call(slot::show_image, &top_left, &bottom_right, &color_buffer,
         wrapping_add(area.xmin, window_origin.x), wrapping_subtract(top_row, area.ymax));
}

// Returns whether there is a clip to mask by. A masked `Pixel_Writer` reads the head of the cache
// when it is constructed, so this has to run first.
bool make_mask_current(const Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    const auto make_head = [&](const KT_Contour_Set& clip) {
        // An empty clip leaves the cache alone, and its head may then belong to another clip.
        if (clip) renderer.mask_cache.get()->find_or_create(clip, renderer.mask_window);
        return static_cast<bool>(clip);
    };
    const Window_Record& window = *rendition->window;
    if (window.extent.xmin < 0 || window.extent.ymin < 0)
        return make_head(rendition.shifted_complex_clip());
    return make_head(window.complex_clip);
}

} // namespace zbuffer
