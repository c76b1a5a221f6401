// Establish: the variant and its actions, the buffers, the mask cache and the merge colours.
#include "module/establish.h"

#include "core/pixel_rules.h"
#include "core/rendition_state.h"
#include "module/slot_table.h"

namespace zbuffer {
namespace {

// Prepares the renderer for drawing from its current options. establish chooses the variant, binds
// its actions, settles the colour and depth buffers, and then derives the mask cache and the merge
// colours. The frame is emptied first and filled last, so drawing finds planes only after all the
// other steps have gone through. The buffer steps share `fits`, which decides both whether an
// image can be kept and, at the end, whether there is a frame at all.
Variant choose_variant(const KT_Renderer_Options& options) {
    const bool depth = options.buffer_depth() >= 1;
    // Without a depth buffer, blending makes no difference to a mapped variant.
    if (options.color_system() != KT_DIRECT_RGB)
        return !depth ? mapped : options.alpha_blending() ? mapped_alpha_z : mapped_z;
    const Variant opaque = depth ? rgb_z : rgb;
    return options.alpha_blending() ? with_blending(opaque) : opaque;
}

// Walks the colour up and down in steps of 5 until the palette tells it from the background.
int find_near_index(const KT_Palette& palette, int background_index) {
    KT_RGB32 color = made_opaque(palette.color(background_index));
    constexpr std::array channels{&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue};
    std::array steps{5, 5, 5};
    int index = background_index;
    for (int tries = 0; tries < 103 && index == background_index; ++tries) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            std::uint8_t& value = color.*channels[c];
            // The step turns before a byte could wrap round. A channel at 253 goes down by fives
            // to 3, then up again to 8; one at 250 may still rise to 255.
            steps[c] = value > 250 ? -5 : value < 5 ? 5 : steps[c];
            value = static_cast<std::uint8_t>(value + steps[c]);
        }
        index = palette.closest_match(color, false) & 255;
    }
    // If no try has found another index, this is still the background's own.
    return index;
}

} // namespace

int Established_Z_Buffer::establish() {
    // Should the host throw below, what is left draws nothing.
    frame = {};
    // The new holders exist before the old ones are replaced, so a cache named both times is not
    // let go in between.
    named_caches_ = find_named_caches();

    const Variant variant = choose_variant(current_renderer_options);
    // This has to come before binding: bind records what a slot holds as displaced, and would
    // otherwise record our own earlier action and lose the host's. It also clears slots that the
    // new variant leaves unbound.
    slots_.unbind_all();
    bind_actions(slots_, variant);
    if (value_of<bool>(current_option_handles.enable_tiling)) bind_preclipped_actions(slots_);

    const KT_Renderer_Options& options = current_renderer_options;
    window_origin = options.local_coordinates() ? KT_Int_XY{0, 0} : options.window_origin();
    // A palette without a cube leaves color_cube as it was.
    if (const KT_Color_Cube* cube = options.palette().color_cube()) color_cube = *cube;

    const KT_Image_Format format =
        is_mapped(variant) ? KT_Image_Format::index8 : KT_Image_Format::rgb32;
    establish_color_buffer(format);
    establish_depth_buffer(has_depth(variant));
    // create_buffer passes on no result, so the buffers are checked once more. A variant without
    // depth needs only the colour buffer.
    const bool has_buffers = fits(color_buffer, format) &&
                             (!has_depth(variant) || fits(depth_buffer, KT_Image_Format::depth16));
    const auto [width, height] = options.window_size();
    mask_window = {width, height, window_origin.x, window_origin.y};

    establish_mask_cache();
    establish_merge_colors();
    force_merge = value_of<bool>(current_option_handles.force_merge_control_on);

    if (has_buffers && width > 0 && height > 0)
        frame = {Plane(*color_buffer), depth_buffer ? Plane(*depth_buffer) : Plane(), width, height,
                 is_mapped(variant)};
    return 0;
}

// An image offered through the option is adopted first and measured afterwards. If 640 by 480 is
// offered for a window of 800 by 600, it becomes color_buffer, fails `fits`, is struck from the
// option and gives way to a created image, which the option names at the end.
void Established_Z_Buffer::establish_color_buffer(KT_Image_Format format) {
    KT_Option* const option = current_option_handles.color_buffer;
    auto* offered = static_cast<Image_Data*>(value_of<void*>(option));
    if (offered && offered != color_buffer.get()) {
        forget_color_buffer();
        color_buffer = KT_Shared_Image(offered);
    }
    if (!fits(color_buffer, format)) {
        forget_color_buffer();
        create_buffer(color_buffer, format);
    }
    if (value_of<void*>(option) != color_buffer.get())
        option->set(KT_Option_Value(color_buffer.get()));
}

void Established_Z_Buffer::establish_depth_buffer(bool wanted) {
    if (!wanted)
        depth_buffer = {};
    else if (!fits(depth_buffer, KT_Image_Format::depth16))
        create_buffer(depth_buffer, KT_Image_Format::depth16);
}

void Established_Z_Buffer::establish_mask_cache() {
    mask_cache = {};
    if (!value_of<bool>(current_option_handles.use_mask)) return;

    mask_cache = named_caches_.current;
    if (!mask_cache) {
        mask_cache = new_mask_cache();
        // The cache is set among the requested options, and the update then carries it into the
        // current ones.
        requested_option_handles.mask_cache->set(KT_Option_Value(mask_cache.get()));
        update_current_options();
    }
    // A cache that is reused is emptied too, so no mask outlives an establish.
    mask_cache.get()->clear();
}

void Established_Z_Buffer::establish_merge_colors() {
    const auto [r, g, b] =
        value_of<KT_Int_RGB>(current_option_handles.merge_control_background_color);
    // KT_RGB32 begins with blue, hence the reversed order.
    const KT_RGB32 background{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                              static_cast<std::uint8_t>(r), 255};
    const KT_Palette& palette = current_renderer_options.palette();
    const int background_index = palette.closest_match(background, false) & 255;
    // The near word must differ from the background's and yet not wrap: blue 0 goes up by one, and
    // any other blue, say 200, goes down.
    merge_colors = {to_word(background),
                    background.blue == 0 ? to_word(background) + 1 : to_word(background) - 1,
                    static_cast<Word>(background_index),
                    static_cast<Word>(find_near_index(palette, background_index))};
}

bool Established_Z_Buffer::fits(const KT_Shared_Image& image, KT_Image_Format format) const {
    const auto [width, height] = current_renderer_options.window_size();
    return image && image->format == format && image->width == width && image->height == height;
}

void Established_Z_Buffer::create_buffer(KT_Shared_Image& buffer, KT_Image_Format format) const {
    const auto [width, height] = current_renderer_options.window_size();
    call(slot::create_image, width, height, &format, &buffer);
}

// An option holds a bare pointer, so none may go on naming a buffer that the renderer lets go of.
void Established_Z_Buffer::forget_color_buffer() const {
    // Only an option naming this very buffer is emptied. When the host offers a new image, the
    // current option already names that one and keeps it.
    for (KT_Option* option :
         {requested_option_handles.color_buffer, current_option_handles.color_buffer})
        if (color_buffer && value_of<void*>(option) == color_buffer.get())
            option->set(KT_Option_Value(static_cast<void*>(nullptr)));
}

Established_Z_Buffer::Named_Caches Established_Z_Buffer::find_named_caches() const {
    const auto named_in = [](const Option_Handle_Set& handles) {
        return KT_Holder(static_cast<Mask_Cache_Data*>(value_of<void*>(handles.mask_cache)));
    };
    return {named_in(requested_option_handles), named_in(current_option_handles)};
}

} // namespace zbuffer
