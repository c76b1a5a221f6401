// The stand-in's contour set: one closed outline.
#include "standin/outline.h"

#include "standin/observer.h"
#include "standin/polygons.h"
#include "standin/safe_values.h"

namespace standin {

Outline::Outline(std::span<const KT_Point> points) : points_(points.begin(), points.end()) {}

Outline::Outline(const Outline& other)
    : Cloneable(other), points_(other.points_), projection_(other.projection_) {}

void Outline::force_projection(const KT_Vector& direction) {
    announce(__func__);
    projection_ = direction;
}

void Outline::triangulate(Triangle_Callback* callback, void* user) const {
    announce(__func__);
    for (const auto& [a, b, c] : cut_into_triangles(points_, projection_)) callback(a, b, c, user);
}

KT_Contour_Set Outline::measured_from(KT_Int_XY corner) const {
    const std::lock_guard lock(mutex_);
    for (const Moved_Copy& copy : moved_copies_)
        if (copy.corner.x == corner.x && copy.corner.y == corner.y) return copy.contours;

    const KT_Holder<Outline> moved = make<Outline>(*this);
    for (KT_Point& point : moved.get()->points_) {
        point.x -= static_cast<float>(corner.x);
        point.y -= static_cast<float>(corner.y);
    }
    moved_copies_.push_back({corner, KT_Contour_Set(moved.get())});
    return moved_copies_.back().contours;
}

} // namespace standin

// The points are always copied, which a lender cannot tell from borrowing.
KT_Contour_Set::KT_Contour_Set(int count, const KT_Point* points, bool /*borrow_points*/) {
    using namespace standin;
    announce(__func__);
    KT_Holder::operator=(make<KT_Contour_Set_Data, Outline>(safe_span(count, points)));
}
