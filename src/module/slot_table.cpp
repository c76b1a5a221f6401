// The one place that knows every action.
#include "module/slot_table.h"

#include "core/frame_actions.h"
#include "core/images.h"
#include "core/pixels.h"
#include "core/polygons.h"
#include "lines_2di/actions.h"
#include "lines_2di/preclipped.h"
#include "triangles_2d/actions.h"
#include "triangles_2d/preclipped.h"
#include "triangles_textured/actions.h"

namespace zbuffer {
namespace {

// Fills the renderer's action table for one variant. bind_actions binds the polygon and frame
// actions and then turns the run-time variant into a template argument, from which bind_variant
// instantiates the pixel, image, line and triangle actions. Each entry goes in through
// Slot_Binder, which remembers what it displaced. forget_own_actions runs the same functions on a
// scratch table to learn which functions are ours, so an action bound anywhere else would not be
// recognized there.
void no_operation(Software_Z_Buffer& /*renderer*/, const KT_Rendition& /*rendition*/) {}

// These actions take no variant as a template argument, so the same four serve all variants.
void bind_polygons(Slot_Binder& slots) {
    slots.bind<draw_2d_polygon>(slot::draw_2d_polygon);
    slots.bind<draw_dc_polygon>(slot::draw_dc_polygon);
    slots.bind<draw_2di_polygon>(slot::draw_2di_polygon);
    slots.bind<draw_dci_polygon>(slot::draw_dci_polygon);
}

void bind_frame_actions(Slot_Binder& slots, Variant variant) {
    slots.bind<draw_window>(slot::draw_window);
    slots.bind<get_dci_color_image>(slot::get_dci_color_image);
    // The slot is filled even without a depth buffer, so that a call to clear it does nothing
    // instead of reaching an earlier action. The two depth image slots keep what they held.
    if (!has_depth(variant)) return slots.bind<no_operation>(slot::clear_z_buffer);
    slots.bind<clear_z_buffer>(slot::clear_z_buffer);
    slots.bind<get_dci_depth_image>(slot::get_dci_depth_image);
    slots.bind<draw_dci_depth_image>(slot::draw_dci_depth_image);
}

template <Variant variant>
void bind_pixels_and_images(Slot_Binder& slots) {
    slots.bind<draw_dci_pixel<variant>>(slot::draw_dci_pixel);
    // For mapped_z the slot keeps the action it already had.
    if constexpr (variant != mapped_z)
        slots.bind<draw_2di_polymarker<variant>>(slot::draw_2di_polymarker);
    if constexpr (is_mapped(variant)) {
        slots.bind<draw_dci_image<variant>>(slot::draw_dci_index8_image);
        // Our own action draws only the image format that matches the colour buffer. The slot of
        // the other format gets the standard action, bound as a plain function without the `enter`
        // wrapper.
        slots.bind(slot::draw_dci_rgb32_image, KD_Standard_Draw_DCI_RGB32_Image);
    } else {
        slots.bind<draw_dci_image<variant>>(slot::draw_dci_rgb32_image);
        slots.bind(slot::draw_dci_index8_image, KD_Standard_Draw_DCI_Index8_Image);
    }
}

// The shading picks the slot as well as the template argument, and the two must agree: nothing but
// the pairing in these lines ties them together.
template <Variant variant>
void bind_polylines(Slot_Binder& slots) {
    slots.bind<draw_2di_polyline<variant, plain>>(slot::draw_2di_polyline);
    slots.bind<draw_dci_polyline<variant, plain>>(slot::draw_dci_polyline);
    slots.bind<draw_2di_polyline<variant, colorized>>(slot::draw_2di_colorized_polyline);
    slots.bind<draw_dci_polyline<variant, colorized>>(slot::draw_dci_colorized_polyline);
    slots.bind<draw_2di_polyline<variant, gouraud>>(slot::draw_2di_gouraud_polyline);
    slots.bind<draw_dci_polyline<variant, gouraud>>(slot::draw_dci_gouraud_polyline);
}

// Four kinds of coordinates times three shadings. The 2D and 2DI actions accept strips that cross
// the clip rectangle.
template <Variant variant>
void bind_polytriangles(Slot_Binder& slots) {
    slots.bind<draw_2d_polytriangle<variant, plain>>(slot::draw_2d_polytriangle);
    slots.bind<draw_dc_polytriangle<variant, plain>>(slot::draw_dc_polytriangle);
    slots.bind<draw_2di_polytriangle<variant, plain>>(slot::draw_2di_polytriangle);
    slots.bind<draw_dci_polytriangle<variant, plain>>(slot::draw_dci_polytriangle);
    slots.bind<draw_2d_polytriangle<variant, colorized>>(slot::draw_2d_colorized_polytriangle);
    slots.bind<draw_dc_polytriangle<variant, colorized>>(slot::draw_dc_colorized_polytriangle);
    slots.bind<draw_2di_polytriangle<variant, colorized>>(slot::draw_2di_colorized_polytriangle);
    slots.bind<draw_dci_polytriangle<variant, colorized>>(slot::draw_dci_colorized_polytriangle);
    slots.bind<draw_2d_polytriangle<variant, gouraud>>(slot::draw_2d_gouraud_polytriangle);
    slots.bind<draw_dc_polytriangle<variant, gouraud>>(slot::draw_dc_gouraud_polytriangle);
    slots.bind<draw_2di_polytriangle<variant, gouraud>>(slot::draw_2di_gouraud_polytriangle);
    slots.bind<draw_dci_polytriangle<variant, gouraud>>(slot::draw_dci_gouraud_polytriangle);
}

// The placement tells whether a strip may cross the clip rectangle, as 2D and 2DI strips may, or
// lies inside it, as DC and DCI strips do. The point type tells float points from integer ones.
template <Variant variant>
void bind_textured_polytriangles(Slot_Binder& slots) {
    using enum Placement;
    slots.bind<draw_textured_polytriangle<variant, may_cross, KT_Point>>(
        slot::draw_2d_textured_polytriangle);
    slots.bind<draw_textured_polytriangle<variant, inside, KT_Point>>(
        slot::draw_dc_textured_polytriangle);
    slots.bind<draw_textured_polytriangle<variant, may_cross, KT_DCI_Point>>(
        slot::draw_2di_textured_polytriangle);
    slots.bind<draw_textured_polytriangle<variant, inside, KT_DCI_Point>>(
        slot::draw_dci_textured_polytriangle);
}

template <Variant variant>
void bind_variant(Slot_Binder& slots) {
    // mapped_alpha_z has textured actions of its own; for everything else it is bound as mapped_z.
    constexpr Variant untextured = variant == mapped_alpha_z ? mapped_z : variant;
    bind_pixels_and_images<untextured>(slots);
    bind_polylines<untextured>(slots);
    bind_polytriangles<untextured>(slots);
    // Variants without depth leave the textured slots untouched.
    if constexpr (has_depth(variant)) bind_textured_polytriangles<variant>(slots);
}

} // namespace

void bind_actions(Slot_Binder& slots, Variant variant) {
    bind_polygons(slots);
    bind_frame_actions(slots, variant);
    switch (variant) {
    case rgb_blend: return bind_variant<rgb_blend>(slots);
    case rgb: return bind_variant<rgb>(slots);
    case mapped: return bind_variant<mapped>(slots);
    case rgb_blend_z: return bind_variant<rgb_blend_z>(slots);
    case rgb_z: return bind_variant<rgb_z>(slots);
    case mapped_z: return bind_variant<mapped_z>(slots);
    case mapped_alpha_z: return bind_variant<mapped_alpha_z>(slots);
    }
}

// These actions do not depend on the variant. establish adds them after bind_actions, and only
// while tiling is enabled.
void bind_preclipped_actions(Slot_Binder& slots) {
    slots.bind<draw_preclipped_polytriangle>(slot::draw_preclipped_polytriangle);
    slots.bind<draw_preclipped_colorized_polytriangle>(
        slot::draw_preclipped_colorized_polytriangle);
    slots.bind<draw_preclipped_gouraud_polytriangle>(slot::draw_preclipped_gouraud_polytriangle);
    slots.bind<draw_preclipped_textured_polytriangle>(slot::draw_preclipped_textured_polytriangle);
    slots.bind<draw_preclipped_polyline<plain>>(slot::draw_preclipped_polyline);
    slots.bind<draw_preclipped_polyline<colorized>>(slot::draw_preclipped_colorized_polyline);
    slots.bind<draw_preclipped_polyline<gouraud>>(slot::draw_preclipped_gouraud_polyline);
}

void forget_own_actions(std::span<Renderer_Action, slot::count> table) {
    // The table may come from a renderer established with any variant, so each one is tried.
    for (const Variant variant :
         {rgb_blend, rgb, mapped, rgb_blend_z, rgb_z, mapped_z, mapped_alpha_z}) {
        Slot_Binder::Table bound{};
        // No renderer is needed, since these entries are only compared and never called.
        Slot_Binder all(bound, nullptr);
        bind_actions(all, variant);
        bind_preclipped_actions(all);
        for (std::size_t number = 0; number < table.size(); ++number)
            if (bound[number].enabled && table[number].function == bound[number].function)
                table[number] = {};
    }
}

} // namespace zbuffer
