// The options that every renderer has.
#include "standin/standin.h"

// Stores the settings of a renderer, with a getter and a setter for each. The setters keep what
// they are given as it is, without adjusting it or telling an observer. The default palette is put
// in place here, so that `palette` has something to return before any is set.
KT_Renderer_Options::KT_Renderer_Options() : palette_(standin::default_palette()) {}

int KT_Renderer_Options::buffer_depth() const {
    return buffer_depth_;
}
// Setting a requested option does not by itself change the current ones; `update_current_options`
// copies them over as a whole.
void KT_Renderer_Options::set_buffer_depth(int depth) {
    buffer_depth_ = depth;
}

int KT_Renderer_Options::color_system() const {
    return color_system_;
}
void KT_Renderer_Options::set_color_system(int system) {
    color_system_ = system;
}

bool KT_Renderer_Options::alpha_blending() const {
    return alpha_blending_;
}
void KT_Renderer_Options::set_alpha_blending(bool on) {
    alpha_blending_ = on;
}

bool KT_Renderer_Options::local_coordinates() const {
    return local_coordinates_;
}
void KT_Renderer_Options::set_local_coordinates(bool on) {
    local_coordinates_ = on;
}

KT_Int_XY KT_Renderer_Options::window_origin() const {
    return window_origin_;
}
void KT_Renderer_Options::set_window_origin(KT_Int_XY origin) {
    window_origin_ = origin;
}

KT_Int_XY KT_Renderer_Options::window_size() const {
    return window_size_;
}
void KT_Renderer_Options::set_window_size(KT_Int_XY size) {
    window_size_ = size;
}

bool KT_Renderer_Options::backing_store() const {
    return backing_store_;
}
void KT_Renderer_Options::set_backing_store(bool on) {
    backing_store_ = on;
}

bool KT_Renderer_Options::supports_complex_clip() const {
    return supports_complex_clip_;
}
void KT_Renderer_Options::set_supports_complex_clip(bool on) {
    supports_complex_clip_ = on;
}

// Dereferences the holder without a check, so `palette_` must never be empty.
const KT_Palette& KT_Renderer_Options::palette() const {
    return *palette_;
}
// The holder must not be empty, because `palette` relies on it. It is taken by value and moved,
// which saves a second copy of the holder.
void KT_Renderer_Options::set_palette(KT_Holder<KT_Palette> colors) {
    palette_ = std::move(colors);
}
