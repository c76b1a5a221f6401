// The standard drawing of strips, polylines and polygons: each request is made simple enough for
// the renderer, and handed back to it.
#include "standin/standard_drawing.h"

#include "standin/observer.h"

namespace {

using Renderer = const KT_Renderer_Data*;
using Rendition = const KT_Rendition*;

// With thin solid lines, and solid faces in place of the host's own patterns. Nothing when that is
// no change: the renderer has refused just this, and would send it back for ever.
std::optional<KT_Rendition> simplified(const KT_Rendition& rendition) {
    // The copy shares the caller's record until unique() gives it one of its own, so the caller's
    // rendition keeps its values. The comparison at the end relies on this too: while neither
    // branch below has run, both handles still point at the same record.
    KT_Rendition simple = rendition;
    // A line with pattern 0 and weight 0 or 1 must not reach unique(), or a rendition that needs
    // no change would look changed. Either condition resets both fields: pattern 0 with weight 3
    // gets weight 1, and pattern 2 with weight 0 ends as pattern 0 with weight 1.
    if (rendition->line->pattern != 0 || rendition->line->weight > 1) {
        Line_Record& line = simple.unique().line.unique();
        line.pattern = 0;
        line.weight = 1;
    }
    // Face_Record::user itself passes through, and its pattern flags stay as they are. The flags
    // are cleared in this branch alone, together with the pattern they would otherwise outlive.
    if (rendition->face->pattern > Face_Record::user) {
        simple.unique().face.unique().pattern = Face_Record::solid;
        simple.unique().misc.unique().pattern_flags = 0;
    }
    // This compares identity, not contents. A call of unique() above has detached the copy, so
    // differing pointers mean that at least one field was changed.
    if (simple.get() == rendition.get()) return {};
    return simple;
}

// Calls the renderer's own action for the slot, unless the table still holds the standard function
// there. In that case the call would come straight back here and be reported to an observer a
// second time, so the request ends without drawing.
template <typename Slot, typename... Arguments>
void hand_back(Slot slot, Renderer renderer, Rendition rendition, Arguments... arguments) {
    if (renderer->action_table[slot.number].function != standin::standard_function(slot.number))
        renderer->call(slot, rendition, arguments...);
}

// The path of a request whose slot stays the same. The arguments after the rendition go unchanged
// both into the report for the observer and back to the renderer; the rendition alone is replaced.
template <typename Slot, typename... Arguments>
void draw_simply(Slot slot, Renderer renderer, Rendition rendition, Arguments... arguments) {
    // This stands before the null checks, so an observer also sees requests without a renderer or
    // rendition. The braces fill Standard_Request member by member, so the arguments must come in
    // the order count, points, colors, single. Those that a slot lacks keep their defaults.
    if (standin::taken_over({slot.number, renderer, rendition, arguments...})) return;
    if (!renderer || !rendition) return;
    // An empty result ends the request with nothing drawn. Otherwise a weight of 3 comes back to
    // the renderer as 1, and if it refuses that as well, the second pass finds nothing left to
    // simplify and stops. The optional holds the new rendition until the call has returned.
    if (const auto simple = simplified(*rendition))
        hand_back(slot, renderer, &*simple, arguments...);
}

// The path of a textured strip, which changes slots: the renderer gets the same points in its
// Gouraud or plain slot, and the texture parameters, w and normals are dropped. The three slots
// share one Point type, so mixing KT_Point with KT_DCI_Point does not compile.
template <typename Point>
void draw_untextured(slot::Textured<Point> textured, slot::Gouraud<Point> gouraud,
                     slot::Plain<Point> plain, Renderer renderer, Rendition rendition, int count,
                     const Point* points, const KT_RGB32* colors, const KT_Parameter* parameters,
                     int parameter_width, const float* w, const KT_Vector* normals) {
    // The observer is told of the textured slot and gets the full argument list, including what is
    // dropped below. The literal false fills the place of `single`, which textured strips lack;
    // without it the parameters would land in the wrong member.
    if (standin::taken_over({textured.number, renderer, rendition, count, points, colors, false,
                             parameters, parameter_width, w, normals}))
        return;
    if (!renderer || !rendition) return;
    // Unlike draw_simply, this goes on with the original rendition when there is nothing to
    // simplify. That cannot loop, because the request leaves for another slot than the one it came
    // from. A textured strip with a thin solid line and a solid face is therefore still drawn,
    // without its texture.
    const KT_Rendition simple = simplified(*rendition).value_or(*rendition);
    // The presence of colours decides the slot. The plain slot has no argument for them, and a
    // null array must not reach the Gouraud one.
    if (colors) {
        hand_back(gouraud, renderer, &simple, count, points, colors);
    } else {
        hand_back(plain, renderer, &simple, count, points);
    }
}

} // namespace

// Apart from the textured ones, the entry points down to the table follow one pattern: each names
// its own slot and passes its arguments on in order. That slot must be the one under which the
// function is entered in the table below. With another, hand_back would compare against the wrong
// function and send the request to a different kind of drawing.
void KD_Standard_Draw_2D_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                      const KT_Point* points) {
    draw_simply(slot::draw_2d_polytriangle, renderer, rendition, count, points);
}

void KD_Standard_Draw_DC_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                      const KT_Point* points) {
    draw_simply(slot::draw_dc_polytriangle, renderer, rendition, count, points);
}

// The 2DI and DCI forms take KT_DCI_Point where the 2D and DC forms take KT_Point.
// Standard_Request keeps the points untyped, so an observer has to tell from the slot number which
// of the two it was given.
void KD_Standard_Draw_2DI_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                       const KT_DCI_Point* points) {
    draw_simply(slot::draw_2di_polytriangle, renderer, rendition, count, points);
}

void KD_Standard_Draw_DCI_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                       const KT_DCI_Point* points) {
    draw_simply(slot::draw_dci_polytriangle, renderer, rendition, count, points);
}

// The flag follows the colours here as it does in Standard_Request, so both the report and the
// call back get it in its place.
void KD_Standard_Draw_2D_Colorized_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                                const KT_Point* points, const KT_RGB32* colors,
                                                bool single) {
    draw_simply(slot::draw_2d_colorized_polytriangle, renderer, rendition, count, points, colors,
                single);
}

void KD_Standard_Draw_DC_Colorized_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                                const KT_Point* points, const KT_RGB32* colors,
                                                bool single) {
    draw_simply(slot::draw_dc_colorized_polytriangle, renderer, rendition, count, points, colors,
                single);
}

void KD_Standard_Draw_2DI_Colorized_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                                 const KT_DCI_Point* points, const KT_RGB32* colors,
                                                 bool single) {
    draw_simply(slot::draw_2di_colorized_polytriangle, renderer, rendition, count, points, colors,
                single);
}

void KD_Standard_Draw_DCI_Colorized_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                                 const KT_DCI_Point* points, const KT_RGB32* colors,
                                                 bool single) {
    draw_simply(slot::draw_dci_colorized_polytriangle, renderer, rendition, count, points, colors,
                single);
}

// Without a `single` argument, the request keeps that member's default of false.
void KD_Standard_Draw_2D_Gouraud_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                              const KT_Point* points, const KT_RGB32* colors) {
    draw_simply(slot::draw_2d_gouraud_polytriangle, renderer, rendition, count, points, colors);
}

void KD_Standard_Draw_DC_Gouraud_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                              const KT_Point* points, const KT_RGB32* colors) {
    draw_simply(slot::draw_dc_gouraud_polytriangle, renderer, rendition, count, points, colors);
}

void KD_Standard_Draw_2DI_Gouraud_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                               const KT_DCI_Point* points, const KT_RGB32* colors) {
    draw_simply(slot::draw_2di_gouraud_polytriangle, renderer, rendition, count, points, colors);
}

void KD_Standard_Draw_DCI_Gouraud_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                               const KT_DCI_Point* points, const KT_RGB32* colors) {
    draw_simply(slot::draw_dci_gouraud_polytriangle, renderer, rendition, count, points, colors);
}

// The second and third slots are where the strip goes with and without colours. They must be of
// the same coordinate kind as the first. The compiler does not notice a 2D slot beside a DC one,
// since both take KT_Point, and the strip would then be drawn in the wrong coordinates.
void KD_Standard_Draw_2D_Textured_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                               const KT_Point* points, const KT_RGB32* colors,
                                               const KT_Parameter* parameters, int parameter_width,
                                               const float* w, const KT_Vector* normals) {
    draw_untextured(slot::draw_2d_textured_polytriangle, slot::draw_2d_gouraud_polytriangle,
                    slot::draw_2d_polytriangle, renderer, rendition, count, points, colors,
                    parameters, parameter_width, w, normals);
}

void KD_Standard_Draw_DC_Textured_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                               const KT_Point* points, const KT_RGB32* colors,
                                               const KT_Parameter* parameters, int parameter_width,
                                               const float* w, const KT_Vector* normals) {
    draw_untextured(slot::draw_dc_textured_polytriangle, slot::draw_dc_gouraud_polytriangle,
                    slot::draw_dc_polytriangle, renderer, rendition, count, points, colors,
                    parameters, parameter_width, w, normals);
}

void KD_Standard_Draw_2DI_Textured_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                                const KT_DCI_Point* points, const KT_RGB32* colors,
                                                const KT_Parameter* parameters, int parameter_width,
                                                const float* w, const KT_Vector* normals) {
    draw_untextured(slot::draw_2di_textured_polytriangle, slot::draw_2di_gouraud_polytriangle,
                    slot::draw_2di_polytriangle, renderer, rendition, count, points, colors,
                    parameters, parameter_width, w, normals);
}

void KD_Standard_Draw_DCI_Textured_Polytriangle(Renderer renderer, Rendition rendition, int count,
                                                const KT_DCI_Point* points, const KT_RGB32* colors,
                                                const KT_Parameter* parameters, int parameter_width,
                                                const float* w, const KT_Vector* normals) {
    draw_untextured(slot::draw_dci_textured_polytriangle, slot::draw_dci_gouraud_polytriangle,
                    slot::draw_dci_polytriangle, renderer, rendition, count, points, colors,
                    parameters, parameter_width, w, normals);
}

// The face is looked at for polylines too. One with a thin solid line but a face pattern above
// Face_Record::user is therefore handed back once more, and dropped if it returns.
void KD_Standard_Draw_2DI_Polyline(Renderer renderer, Rendition rendition, int count,
                                   const KT_DCI_Point* points) {
    draw_simply(slot::draw_2di_polyline, renderer, rendition, count, points);
}

void KD_Standard_Draw_DCI_Polyline(Renderer renderer, Rendition rendition, int count,
                                   const KT_DCI_Point* points) {
    draw_simply(slot::draw_dci_polyline, renderer, rendition, count, points);
}

void KD_Standard_Draw_2DI_Colorized_Polyline(Renderer renderer, Rendition rendition, int count,
                                             const KT_DCI_Point* points, const KT_RGB32* colors,
                                             bool single) {
    draw_simply(slot::draw_2di_colorized_polyline, renderer, rendition, count, points, colors,
                single);
}

void KD_Standard_Draw_DCI_Colorized_Polyline(Renderer renderer, Rendition rendition, int count,
                                             const KT_DCI_Point* points, const KT_RGB32* colors,
                                             bool single) {
    draw_simply(slot::draw_dci_colorized_polyline, renderer, rendition, count, points, colors,
                single);
}

void KD_Standard_Draw_2DI_Gouraud_Polyline(Renderer renderer, Rendition rendition, int count,
                                           const KT_DCI_Point* points, const KT_RGB32* colors) {
    draw_simply(slot::draw_2di_gouraud_polyline, renderer, rendition, count, points, colors);
}

void KD_Standard_Draw_DCI_Gouraud_Polyline(Renderer renderer, Rendition rendition, int count,
                                           const KT_DCI_Point* points, const KT_RGB32* colors) {
    draw_simply(slot::draw_dci_gouraud_polyline, renderer, rendition, count, points, colors);
}

// The colour takes the place of `colors` in the request. It may be null, because it is passed on
// here without being read.
void KD_Standard_Draw_2D_Polygon(Renderer renderer, Rendition rendition, int count,
                                 const KT_Point* points, const KT_RGB32* color) {
    draw_simply(slot::draw_2d_polygon, renderer, rendition, count, points, color);
}

void KD_Standard_Draw_DC_Polygon(Renderer renderer, Rendition rendition, int count,
                                 const KT_Point* points, const KT_RGB32* color) {
    draw_simply(slot::draw_dc_polygon, renderer, rendition, count, points, color);
}

void KD_Standard_Draw_2DI_Polygon(Renderer renderer, Rendition rendition, int count,
                                  const KT_DCI_Point* points, const KT_RGB32* color) {
    draw_simply(slot::draw_2di_polygon, renderer, rendition, count, points, color);
}

void KD_Standard_Draw_DCI_Polygon(Renderer renderer, Rendition rendition, int count,
                                  const KT_DCI_Point* points, const KT_RGB32* color) {
    draw_simply(slot::draw_dci_polygon, renderer, rendition, count, points, color);
}

// The slot number must be below slot::count, as the lookup has no range check. hand_back depends
// on the answer to recognise a slot that would lead back here, so a standard function missing from
// the table would be called again instead of ending the request.
standin::Action_Function standin::standard_function(std::size_t slot_number) {
    // The table is built at the first call and constant afterwards. The language makes that first
    // initialisation safe between threads, so later lookups need no lock.
    static const auto functions = [] {
        // The empty braces set all entries to null, which is the answer for slots that are not
        // entered below.
        std::array<Action_Function, slot::count> table{};
        // Going through slot.action gives the function the same untyped form that an action table
        // holds, so that hand_back can compare the two pointers. The null first argument does not
        // matter, since the function alone is kept.
        const auto put = [&](auto slot, auto* function) {
            table[slot.number] = slot.action(nullptr, function).function;
        };
        put(slot::draw_2d_polytriangle, KD_Standard_Draw_2D_Polytriangle);
        put(slot::draw_dc_polytriangle, KD_Standard_Draw_DC_Polytriangle);
        put(slot::draw_2di_polytriangle, KD_Standard_Draw_2DI_Polytriangle);
        put(slot::draw_dci_polytriangle, KD_Standard_Draw_DCI_Polytriangle);
        put(slot::draw_2d_colorized_polytriangle, KD_Standard_Draw_2D_Colorized_Polytriangle);
        put(slot::draw_dc_colorized_polytriangle, KD_Standard_Draw_DC_Colorized_Polytriangle);
        put(slot::draw_2di_colorized_polytriangle, KD_Standard_Draw_2DI_Colorized_Polytriangle);
        put(slot::draw_dci_colorized_polytriangle, KD_Standard_Draw_DCI_Colorized_Polytriangle);
        put(slot::draw_2d_gouraud_polytriangle, KD_Standard_Draw_2D_Gouraud_Polytriangle);
        put(slot::draw_dc_gouraud_polytriangle, KD_Standard_Draw_DC_Gouraud_Polytriangle);
        put(slot::draw_2di_gouraud_polytriangle, KD_Standard_Draw_2DI_Gouraud_Polytriangle);
        put(slot::draw_dci_gouraud_polytriangle, KD_Standard_Draw_DCI_Gouraud_Polytriangle);
        put(slot::draw_2d_textured_polytriangle, KD_Standard_Draw_2D_Textured_Polytriangle);
        put(slot::draw_dc_textured_polytriangle, KD_Standard_Draw_DC_Textured_Polytriangle);
        put(slot::draw_2di_textured_polytriangle, KD_Standard_Draw_2DI_Textured_Polytriangle);
        put(slot::draw_dci_textured_polytriangle, KD_Standard_Draw_DCI_Textured_Polytriangle);
        // Polylines are entered in their 2DI and DCI forms alone, while strips and polygons have
        // all four.
        put(slot::draw_2di_polyline, KD_Standard_Draw_2DI_Polyline);
        put(slot::draw_dci_polyline, KD_Standard_Draw_DCI_Polyline);
        put(slot::draw_2di_colorized_polyline, KD_Standard_Draw_2DI_Colorized_Polyline);
        put(slot::draw_dci_colorized_polyline, KD_Standard_Draw_DCI_Colorized_Polyline);
        put(slot::draw_2di_gouraud_polyline, KD_Standard_Draw_2DI_Gouraud_Polyline);
        put(slot::draw_dci_gouraud_polyline, KD_Standard_Draw_DCI_Gouraud_Polyline);
        put(slot::draw_2d_polygon, KD_Standard_Draw_2D_Polygon);
        put(slot::draw_dc_polygon, KD_Standard_Draw_DC_Polygon);
        put(slot::draw_2di_polygon, KD_Standard_Draw_2DI_Polygon);
        put(slot::draw_dci_polygon, KD_Standard_Draw_DCI_Polygon);
        // These three do not use hand_back. They turn the request into calls of the pixel slot, so
        // they cannot lead back to their own.
        put(slot::draw_2di_polymarker, KD_Standard_Draw_2DI_Polymarker);
        put(slot::draw_dci_rgb32_image, KD_Standard_Draw_DCI_RGB32_Image);
        put(slot::draw_dci_index8_image, KD_Standard_Draw_DCI_Index8_Image);
        return table;
    }();
    return functions[slot_number];
}
