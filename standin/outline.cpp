// The stand-in's contour set: one closed outline.
#include "standin/outline.h"

#include "standin/observer.h"
#include "standin/polygons.h"
#include "standin/safe_values.h"

namespace standin {

Outline::Outline(std::span<const KT_Point> points) : points_(points.begin(), points.end()) {}

void Outline::force_projection(const KT_Vector& direction) {
    announce(__func__);
    projection_ = direction;
}

void Outline::triangulate(Triangle_Callback* callback, void* user) const {
    announce(__func__);
    for (const auto& [a, b, c] : cut_into_triangles(points_, projection_)) callback(a, b, c, user);
}

} // namespace standin

// The points are always copied, which a lender cannot tell from borrowing.
KT_Contour_Set::KT_Contour_Set(int count, const KT_Point* points, bool /*borrow_points*/) {
    using namespace standin;
    announce(__func__);
    KT_Holder::operator=(make<KT_Contour_Set_Data, Outline>(safe_span(count, points)));
}
