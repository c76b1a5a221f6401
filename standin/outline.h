// The stand-in's contour set: one closed outline.
#pragma once

#include "host/contours.h"
#include "standin/heap.h"

#include <mutex>
#include <span>

namespace standin {

class Outline final : public Cloneable<Outline, KT_Contour_Set_Data> {
public:
    explicit Outline(std::span<const KT_Point> points);
    Outline(const Outline& other);

    void force_projection(const KT_Vector& direction) override;
    void triangulate(Triangle_Callback* callback, void* user) const override;

    std::span<const KT_Point> points() const { return points_; }

    // A copy, moved so that `corner` becomes (0, 0). It is kept, for a renderer knows its masks by
    // the change id.
    KT_Contour_Set measured_from(KT_Int_XY corner) const;

private:
    struct Moved_Copy {
        KT_Int_XY corner;
        KT_Contour_Set contours;
    };

    Heap_Vector<KT_Point> points_;
    KT_Vector projection_{0, 0, 1};
    mutable std::mutex mutex_; // threads may share a rendition, and with it this outline
    mutable Heap_Vector<Moved_Copy> moved_copies_;
};

inline const Outline& outline_of(const KT_Contour_Set& contours) {
    return static_cast<const Outline&>(*contours);
}

} // namespace standin
