// The geometry of polygons: whether one is convex, and its triangles by ear clipping.
#include "standin/polygons.h"

#include "standin/observer.h"
#include "standin/safe_values.h"

namespace standin {
namespace {

struct Corner {
    double x, y;
    const KT_Point* point;

    bool operator==(const Corner& other) const { return x == other.x && y == other.y; }
};

// Positive for a turn to the left.
double turn(const Corner& a, const Corner& b, const Corner& c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// The corners on a plane, mirrored if need be so that they run anticlockwise.
Heap_Vector<Corner> flatten(std::span<const KT_Point> points, const KT_Vector& direction) {
    const float x = std::abs(direction.x);
    const float y = std::abs(direction.y);
    const bool along_z = std::abs(direction.z) >= std::max(x, y);
    Heap_Vector<Corner> corners;
    corners.reserve(points.size());
    for (const KT_Point& p : points)
        corners.push_back({along_z || x < y ? p.x : p.y, along_z ? p.y : p.z, &p});

    double area = 0;
    for (std::size_t i = 2; i < corners.size(); ++i)
        area += turn(corners[0], corners[i - 1], corners[i]);
    if (area < 0)
        for (Corner& corner : corners) corner.x = -corner.x;
    return corners;
}

// Whether cutting off the triangle at `tip` leaves a polygon that does not touch itself anew.
bool is_ear(std::span<const Corner> corners, const Corner& before, const Corner& tip,
            const Corner& after) {
    if (tip == before) return true;
    return turn(before, tip, after) > 0 && std::ranges::none_of(corners, [&](const Corner& p) {
               return turn(before, tip, p) >= 0 && turn(tip, after, p) >= 0 &&
                      turn(after, before, p) >= 0 && p != before && p != tip && p != after;
           });
}

// Every turn is to the same side, and the outline goes round once: it runs right and then left.
bool is_convex(std::span<const KT_Point> points) {
    bool left = false;
    bool right = false;
    int reversals = 0;
    double last_dx = 0;
    double last_dy = 0;
    double heading = 0;
    // The first lap only finds the edge that comes before the first one.
    for (std::size_t i = 0; i < 2 * points.size(); ++i) {
        const KT_Point& from = points[i % points.size()];
        const KT_Point& to = points[(i + 1) % points.size()];
        const double dx = double{to.x} - from.x;
        const double dy = double{to.y} - from.y;
        if (!std::isfinite(dx + dy)) return false;
        if (dx == 0 && dy == 0) continue;
        if (i >= points.size()) {
            left |= last_dx * dy > last_dy * dx;
            right |= last_dx * dy < last_dy * dx;
            reversals += dx * heading < 0;
        }
        last_dx = dx;
        last_dy = dy;
        if (dx != 0) heading = dx;
    }
    return !(left && right) && reversals <= 2;
}

} // namespace

Heap_Vector<Triangle> cut_into_triangles(std::span<const KT_Point> points,
                                         const KT_Vector& direction) {
    Heap_Vector<Corner> corners = flatten(points, direction);
    Heap_Vector<Triangle> triangles;
    triangles.reserve(points.size());
    for (std::size_t i = 1, misses = 0; corners.size() > 3 && misses < corners.size();) {
        i %= corners.size();
        const Corner& before = corners[(i + corners.size() - 1) % corners.size()];
        const Corner& after = corners[(i + 1) % corners.size()];
        if (is_ear(corners, before, corners[i], after)) {
            triangles.push_back({before.point, corners[i].point, after.point});
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
    }
    // One triangle is left, or else a tangle without an ear, for which a fan is as good as any.
    for (std::size_t i = 2; i < corners.size(); ++i)
        triangles.push_back({corners[0].point, corners[i - 1].point, corners[i].point});
    return triangles;
}

} // namespace standin

KT_Polygon_Rank KD_Rank_Polygon(int count, const KT_Point* points) {
    standin::announce(__func__);
    return {standin::is_convex(standin::safe_span(count, points)) ? 0 : 1};
}
