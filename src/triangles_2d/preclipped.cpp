// Cuts a strip to the rectangle that an int can hold, and passes on what remains.
#include "triangles_2d/preclipped.h"

#include "core/framework/rounding.h"
#include "core/preclip_scope.h"
#include "core/rendition_state.h"
#include "triangles_2d/strip_walk.h"
#include "triangles_2d/triangle_cut.h"
#include "triangles_dci/strip_edges.h"

namespace zbuffer {
namespace {

// In the RGB variants with depth, the 2DI slots draw only the edges of the strips that they are
// given, which for a cut triangle would show the cuts.
bool draws_edges_only(const Software_Z_Buffer& renderer, const KT_Rendition& rendition) {
    // All three conditions must hold. A frame of indices, or one without depth, has its strip cut
    // as usual even when the option is set.
    return renderer.frame.depth && !renderer.frame.holds_indices &&
           has_option(rendition, KT_Advanced_Options::edges_only);
}

// The part of a pre-clipped action that its kind of colours does not change.
template <typename Slot>
class Preclipped_Strip {
public:
    // `rounded_` has room for the whole strip, so the longest possible run fits.
    Preclipped_Strip(Software_Z_Buffer& renderer, const KT_Rendition& rendition, Slot slot,
                     int count, const KT_Point_D* points)
        : scope(renderer, rendition), outcodes(preclip_rectangle(scope.origin), count, points),
          renderer_(renderer), slot_(slot), rounded_(count) {}

    template <typename Any_Request, typename Crossing>
    void draw(const Any_Request& strip, Crossing draw_crossing) const {
        // A run is rounded into the front of `rounded_`, over the points of the run before it, so
        // a slot must be done with its points when it returns.
        const auto draw_run = [&](int first, int count) {
            const Any_Request run = strip.part(first, count);
            round_points_d_to_dci({run.points, static_cast<std::size_t>(count)}, rounded_.data(),
                                  scope.origin);
            forward(run.with_points(count, rounded_.data()));
        };
        // A strip that is wholly inside goes on in one call, even with only one or two points,
        // which `walk` would pass over since it looks at triangles.
        if (outcodes.all_inside()) return draw_run(0, strip.count);
        if (outcodes.all_beyond_one_side()) return;
        // The caller's own edges, then, cut where they reach too far.
        if (draws_edges_only(renderer_, scope.rendition))
            return draw_preclipped_strip_edges(renderer_, scope.rendition, strip.count,
                                               strip.points, scope.origin);
        // With six points of which only the last lies outside, points 0 to 4 go on as one run, and
        // then triangle 3, made of points 3, 4 and 5, is cut.
        outcodes.walk(draw_run, draw_crossing);
    }

    template <typename Any_Request>
    void forward(const Any_Request& strip) const {
        hand_over(slot_, renderer_, scope.rendition, strip);
    }

    // The order of these two members matters: `outcodes` is built from `scope.origin`, so `scope`
    // must be declared, and thereby constructed, first.
    Preclip_Scope scope;
    Strip_Walk outcodes;

private:
    Software_Z_Buffer& renderer_;
    Slot slot_;
    Point_Buffer rounded_;
};

// The three untextured actions meet here and differ only in shading and slot. A crossing triangle
// is cut by itself, and its pieces go to the same slot as the uncut runs.
template <Shading shading, typename Slot>
void draw_untextured(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                     const Request<shading, KT_Point_D>& strip, Slot slot) {
    if (!strip.has_points(1) || is_empty(renderer.visible_rect(rendition))) return;
    const Preclipped_Strip action(renderer, rendition, slot, strip.count, strip.points);
    action.draw(strip, [&](int k) {
        // For Gouraud colours the host sees the caller's own rendition.
        const Cut_Triangle cut(renderer, shading == gouraud ? rendition : action.scope.rendition,
                               preclip_rectangle({0, 0}),
                               moved_corners(strip.points + k, action.scope.origin),
                               triangle_to_cut(strip, k));
        cut.draw_pieces(
            [&](const Textured_Request<>& piece) { action.forward(cut_request(strip, k, piece)); });
    });
}

// Takes the handle by reference, so that a matrix allocated for a null one is also there for the
// caller's own transform afterwards.
KT_Holder<KT_Matrix_Data> get_matrix_adjoint(KT_Matrix& matrix) {
    if (!matrix) matrix.allocate(KT_Precision::single, true);
    if (!matrix->adjoint()) matrix->validate_adjoint();
    return matrix->adjoint();
}

// A point goes back through the window's transform and forth again, which tells its w.
void compute_perspective(KT_Matrix transform, const KT_Point_D* points, std::span<float> w) {
    // This comes before the loop because it may first have to allocate `transform`, which the loop
    // uses. The handle is a copy, so the window's own handle stays as it was.
    const KT_Holder<KT_Matrix_Data> adjoint = get_matrix_adjoint(transform);
    // The size of `w` sets the number of steps, so `points` must have at least as many entries.
    for (float& value : w) {
        KT_Point_D original{}, again{};
        // The w of the way back is not asked for; the value kept is that of the way forth.
        adjoint->transform(*points++, original, nullptr, 0);
        transform.transform(original, again, &value, 0);
    }
}

} // namespace

void draw_preclipped_polytriangle(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                                  const Request<plain, KT_Point_D>& strip) {
    draw_untextured(renderer, rendition, strip, slot::draw_2di_polytriangle);
}

// The colours do not go through the cut: all pieces of triangle k take the strip's colour for k.
void draw_preclipped_colorized_polytriangle(Software_Z_Buffer& renderer,
                                            const KT_Rendition& rendition,
                                            const Request<colorized, KT_Point_D>& strip) {
    draw_untextured(renderer, rendition, strip, slot::draw_2di_colorized_polytriangle);
}

// Here the corner colours do go through the cut, so the pieces carry the colours that it gives for
// their corners.
void draw_preclipped_gouraud_polytriangle(Software_Z_Buffer& renderer,
                                          const KT_Rendition& rendition,
                                          const Request<gouraud, KT_Point_D>& strip) {
    draw_untextured(renderer, rendition, strip, slot::draw_2di_gouraud_polytriangle);
}

// Unlike the untextured actions, this one may have to add vertex data to the request before the
// strip is walked.
void draw_preclipped_textured_polytriangle(Software_Z_Buffer& renderer,
                                           const KT_Rendition& rendition,
                                           const Textured_Request<KT_Point_D>& strip) {
    if (!strip.has_points(1) || is_empty(renderer.visible_rect(rendition))) return;
    const Preclipped_Strip action(renderer, rendition, slot::draw_2di_textured_polytriangle,
                                  strip.count, strip.points);

    // The host needs w values to cut texture coordinates in perspective.
    const bool needs_w = !strip.w && rendition->misc->interpolation_flags != 0 &&
                         !action.outcodes.all_inside() && !action.outcodes.all_beyond_one_side();
    // `completed` points into this buffer, so it must outlive the drawing below. It has no entries
    // if the caller gave w values or no triangle needs cutting.
    const Small_Buffer<float> w(needs_w ? strip.count : 0);
    Textured_Request<KT_Point_D> completed = strip;
    if (needs_w) {
        // The points go in as the caller gave them, not yet moved by the scope's origin, because
        // the window's transform knows nothing of that move.
        compute_perspective(rendition->window->transform, strip.points, w);
        completed.w = w.data();
    }

    // Runs and cut triangles are both taken from `completed`, so that they agree on the w values
    // along their common edges.
    action.draw(completed, [&](int k) {
        // The corners are already moved by the origin, hence the rectangle for origin zero. The
        // outcodes were taken from unmoved points and so used the rectangle for `scope.origin`.
        const Cut_Triangle cut(renderer, action.scope.rendition, preclip_rectangle({0, 0}),
                               moved_corners(completed.points + k, action.scope.origin),
                               triangle_to_cut(completed, k));
        cut.draw_pieces([&](const Textured_Request<>& piece) {
            action.forward(cut_request(completed, k, piece));
        });
    });
}

} // namespace zbuffer
