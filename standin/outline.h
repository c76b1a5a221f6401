// The stand-in's contour set: one closed outline.
#pragma once

#include "host/contours.h"
#include "standin/heap.h"

#include <span>

namespace standin {

// Holds its own copy of the points of one closed outline, and cuts it into triangles as seen along
// `projection_`, which is the z axis until `force_projection` changes it.
class Outline final : public Cloneable<Outline, KT_Contour_Set_Data> {
public:
    explicit Outline(std::span<const KT_Point> points);

    void force_projection(const KT_Vector& direction) override;
    // The callback gets pointers into `points_`, so they are good only as long as this outline is.
    void triangulate(Triangle_Callback* callback, void* user) const override;

    std::span<const KT_Point> points() const { return points_; }

private:
    Heap_Vector<KT_Point> points_;
    KT_Vector projection_{0, 0, 1};
};

// The cast is unchecked: the set must hold an `Outline`, as one constructed from points does.
inline const Outline& outline_of(const KT_Contour_Set& contours) {
    return static_cast<const Outline&>(*contours);
}

} // namespace standin
