// Clips a triangle edge by edge, and joins each exit to the next entry by way of the corners.
#include "core/framework/triangle_clip.h"

#include "core/framework/rounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zbuffer {
namespace {

using Channels = std::array<std::uint8_t, 4>;

struct Vertex : KT_Point_D {
    Channels color;
    float u, v;
};

using Triangle = std::array<Vertex, 3>;

// The triangle as its first vertex and two edge vectors.
struct Basis {
    explicit Basis(const Triangle& t)
        : x0(t[0].x), y0(t[0].y), a1(t[1].x - x0), b1(t[1].y - y0), a2(t[2].x - x0),
          b2(t[2].y - y0), determinant(a1 * b2 - a2 * b1) {}

    // The plane through three values at (x, y). Its gradients are held as `Gradient`s.
    template <typename Gradient>
    double evaluate(double at0, double at1, double at2, double x, double y) const {
        const double d1 = at1 - at0, d2 = at2 - at0;
        const auto along_a_line = [&](double run1, double run2) {
            return run1 != 0 ? d1 / run1 : run2 != 0 ? d2 / run2 : 0;
        };
        const double by_x =
            determinant != 0 ? (d1 * b2 - d2 * b1) / determinant : along_a_line(a1, a2);
        const double by_y =
            determinant != 0 ? (d2 * a1 - d1 * a2) / determinant : along_a_line(b1, b2);
        return at0 + static_cast<Gradient>(by_x) * (x - x0) +
               static_cast<Gradient>(by_y) * (y - y0);
    }

    // A point on the edge from the first vertex to the third is outside; on the others, inside.
    bool point_in_triangle(double x, double y) const {
        if (determinant == 0) return false;
        const double e = a1 != 0 ? (a1 * (y - y0) - (x - x0) * b1) / determinant : (x - x0) / a2;
        const double f = a1 != 0 ? (x - x0 - e * a2) / a1 : (y - y0 - e * b2) / b1;
        return e >= 0 && e <= 1 && f > 0 && e + f <= 1;
    }

    double x0, y0, a1, b1, a2, b2, determinant;
};

Vertex interpolate_corner_attributes(const Triangle& t, double x, double y) {
    const Basis basis(t);
    Vertex corner{{x, y, basis.evaluate<double>(t[0].z, t[1].z, t[2].z, x, y)},
                  {},
                  static_cast<float>(basis.evaluate<float>(t[0].u, t[1].u, t[2].u, x, y)),
                  static_cast<float>(basis.evaluate<float>(t[0].v, t[1].v, t[2].v, x, y))};
    for (std::size_t c = 0; c < corner.color.size(); ++c) {
        const double level =
            basis.evaluate<float>(t[0].color[c], t[1].color[c], t[2].color[c], x, y);
        corner.color[c] = static_cast<std::uint8_t>(std::clamp(level, 0.0, 255.0));
    }
    return corner;
}

// A place along an edge, and the side of the rectangle that it lies on (0 for an end inside).
struct Crossing {
    double t;
    KT_Outcode side;
};

struct Cut {
    Vertex vertex;
    KT_Outcode side;
};

struct Clipped_Edge {
    Cut entry, exit;
};

// The whole number nearest to `from + rise * run / across`, halves up, for whole numbers below
// 2^33 and `across` not 0. It is the same from either end of an edge, which a sum in doubles that
// falls close to a half is not; so neighbours that share an edge share its cut.
using Wide = decltype(__extension__ __int128{}); // GCC and Clang have it on every x86-64 target

double nearest_on_line(double from, double rise, double run, double across) {
    const auto whole = [](double v) { return static_cast<std::int64_t>(v); };
    const std::int64_t sign = across < 0 ? -1 : 1;
    const Wide twice_rise_run = Wide{2} * (Wide{whole(rise)} * (sign * whole(run)));
    const std::int64_t denominator = sign * whole(across);
    // The nearest to rise * run / across is n where 2 n across <= 2 rise run + across, and no more.
    const Wide limit = twice_rise_run + denominator;
    auto n = static_cast<std::int64_t>(std::floor(rise * (run / across) + 0.5));
    while (Wide{2} * denominator * n > limit) --n;
    while (Wide{2} * denominator * (n + 1) <= limit) ++n;
    return from + static_cast<double>(n);
}

Cut cut_edge(const KT_Int_Rectangle& r, const Vertex& a, const Vertex& b, Crossing at) {
    const auto along = [](auto from, auto to, auto t) { return from + (to - from) * t; };
    Vertex v = at.t == 0 ? a : b;
    if (at.side) {
        const bool on_x_side = at.side == KT_LEFT || at.side == KT_RIGHT;
        const double bound = at.side == KT_LEFT    ? r.xmin
                             : at.side == KT_RIGHT ? r.xmax
                             : at.side == KT_BELOW ? r.ymin
                                                   : r.ymax;
        v.x = on_x_side
                  ? bound
                  : std::clamp<double>(nearest_on_line(a.x, b.x - a.x, bound - a.y, b.y - a.y),
                                       r.xmin, r.xmax);
        v.y = on_x_side
                  ? std::clamp<double>(nearest_on_line(a.y, b.y - a.y, bound - a.x, b.x - a.x),
                                       r.ymin, r.ymax)
                  : bound;
        v.z = along(a.z, b.z, at.t);
    }
    for (std::size_t c = 0; c < v.color.size(); ++c)
        v.color[c] = static_cast<std::uint8_t>(along(a.color[c], b.color[c], at.t));
    v.u = along(a.u, b.u, static_cast<float>(at.t));
    v.v = along(a.v, b.v, static_cast<float>(at.t));
    return {v, at.side};
}

std::optional<Clipped_Edge> clip_triangle_edge(const KT_Int_Rectangle& r, const Vertex& a,
                                               const Vertex& b, bool may_reverse = true) {
    Crossing entry{0, 0}, exit{1, 0};
    // Ties within the tolerance go to the axis that is clipped later.
    const auto clip_axis = [&](double from, double to, int low, KT_Outcode low_side, int high,
                               KT_Outcode high_side) {
        constexpr double tolerance = 1e-12F;
        if ((from < low && to < low) || (from > high && to > high)) return false;
        const auto crossing = [&](double end) {
            return end < low ? Crossing{(low - from) / (to - from), low_side}
                             : Crossing{(high - from) / (to - from), high_side};
        };
        if ((from < low || from > high) && crossing(from).t >= entry.t - tolerance)
            entry = crossing(from);
        if ((to < low || to > high) && crossing(to).t <= exit.t + tolerance) exit = crossing(to);
        return true;
    };
    if (!clip_axis(a.x, b.x, r.xmin, KT_LEFT, r.xmax, KT_RIGHT) ||
        !clip_axis(a.y, b.y, r.ymin, KT_BELOW, r.ymax, KT_ABOVE) || entry.t > exit.t)
        return {};
    if (entry.t <= 0.999) return Clipped_Edge{cut_edge(r, a, b, entry), cut_edge(r, a, b, exit)};

    // So close to the far end, the cuts are more precise when measured from there.
    const auto reversed = may_reverse ? clip_triangle_edge(r, b, a, false) : std::nullopt;
    if (!reversed) return {};
    return Clipped_Edge{reversed->exit, reversed->entry};
}

// By more than a pixel, which no rounding accounts for: left of one edge, and right of another.
bool is_plainly_outside(const Triangle& t, double x, double y) {
    bool left = false, right = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const double dx = t[(k + 1) % 3].x - t[k].x, dy = t[(k + 1) % 3].y - t[k].y;
        const double across = dx * (y - t[k].y) - dy * (x - t[k].x);
        if (std::abs(across) > std::abs(dx) + std::abs(dy)) (across > 0 ? left : right) = true;
    }
    return left && right;
}

class Polygon {
public:
    void append(const Vertex& vertex) {
        if (count_ < Small_Strip::capacity) corners_[count_] = vertex;
        ++count_;
    }

    // Follows the rectangle, the way the triangle winds, from one side to another.
    void insert_rectangle_corners(const Triangle& t, const KT_Int_Rectangle& r, KT_Outcode from,
                                  KT_Outcode to) {
        if (!from || !to) return;
        const bool clockwise = Basis(t).determinant <= 0;
        const int count_before = count_;
        // The four side bits, from the lowest, go clockwise round the rectangle.
        for (int side = from; side != to;) {
            const int next = (clockwise ? side << 1 | side >> 3 : side >> 1 | side << 3) & 0xF;
            const int x = (side | next) & KT_LEFT ? r.xmin : r.xmax;
            const int y = (side | next) & KT_BELOW ? r.ymin : r.ymax;
            // Where a sliver grazes a corner, rounding can exchange its sides. This is then the
            // long way round, and there is no corner between them.
            if (is_plainly_outside(t, x, y)) {
                count_ = count_before;
                return;
            }
            append(interpolate_corner_attributes(t, x, y));
            side = next;
        }
    }

    bool empty() const { return count_ == 0; }

    Small_Strip to_strip() const {
        if (count_ < 3 || count_ > Small_Strip::capacity) return {};
        Small_Strip strip{count_};
        for (int k = 0; k < count_; ++k) {
            const Vertex& corner = corners_[strip_order(k, count_)];
            strip.points[k] = round_to_dci_point(corner);
            strip.colors[k] = std::bit_cast<KT_RGB32>(corner.color);
            strip.parameters[k] = {corner.u, corner.v, 0};
        }
        return strip;
    }

private:
    std::array<Vertex, Small_Strip::capacity> corners_{};
    int count_ = 0;
};

Vertex vertex_of(const Small_Strip& strip, std::size_t k) {
    const KT_DCI_Point& p = strip.points[k];
    return {{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)},
            std::bit_cast<Channels>(strip.colors[k]),
            strip.parameters[k].u,
            strip.parameters[k].v};
}

// Twice the signed area, of any ints; its sign is the way round.
Wide turn(const KT_DCI_Point& a, const KT_DCI_Point& b, const KT_DCI_Point& c) {
    return Wide{std::int64_t{b.x} - a.x} * (std::int64_t{c.y} - a.y) -
           Wide{std::int64_t{b.y} - a.y} * (std::int64_t{c.x} - a.x);
}

bool is_corner_of(const KT_Int_Rectangle& r, const KT_DCI_Point& p) {
    return (p.x == r.xmin || p.x == r.xmax) && (p.y == r.ymin || p.y == r.ymax);
}

// The corners of a cut polygon in order round it, as points of its strip, without repeats.
class Corners {
public:
    explicit Corners(std::span<const KT_DCI_Point> strip) {
        const auto same = [&](int a, int b) {
            return strip[a].x == strip[b].x && strip[a].y == strip[b].y;
        };
        const auto corner_count = static_cast<int>(strip.size());
        for (int c = 0; c < corner_count; ++c) {
            int k = 0;
            while (strip_order(k, corner_count) != c) ++k;
            if (count == 0 || !same(k, points_[count - 1])) points_[count++] = k;
        }
        while (count > 1 && same(points_[count - 1], points_[0])) --count;
    }

    // Corner c, counted round and round.
    int at(int c) const { return points_[(c % count + count) % count]; }

    int count = 0;

private:
    std::array<int, Small_Strip::capacity> points_{};
};

// The rounded sum, and what rounding lost.
std::array<double, 2> two_sum(double a, double b) {
    const double sum = a + b, b_part = sum - a, a_part = sum - b_part;
    return {sum, (a - a_part) + (b - b_part)};
}

// The rounded product, and what rounding lost: Dekker's, exact for factors that are 0 or from
// 2^-484 to 2^511 in size.
std::array<double, 2> two_product(double a, double b) {
    const auto split = [](double v) {
        const double c = 134217729.0 * v; // (2^27 + 1) v
        const double high = c - (c - v);
        return std::array{high, v - high};
    };
    const double product = a * b;
    const auto [a_high, a_low] = split(a);
    const auto [b_high, b_low] = split(b);
    return {product,
            ((a_high * b_high - product) + a_high * b_low + a_low * b_high) + a_low * b_low};
}

// The sign of the exact sum of the terms.
template <std::size_t count>
int sign_of_sum(const std::array<double, count>& terms) {
    // Parts that do not overlap, from the smallest; the largest has the sign of the whole.
    std::array<double, count> parts{};
    std::size_t length = 0;
    for (double term : terms) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < length; ++k) {
            const auto [sum, lost] = two_sum(term, parts[k]);
            if (lost != 0) parts[kept++] = lost;
            term = sum;
        }
        if (term != 0) parts[kept++] = term;
        length = kept;
    }
    return length == 0 ? 0 : (parts[length - 1] > 0) - (parts[length - 1] < 0);
}

} // namespace

int way_round(const KT_DCI_Point* triangle) {
    const Wide way = turn(triangle[0], triangle[1], triangle[2]);
    return (way > 0) - (way < 0);
}

int way_round(const std::array<KT_Point_D, 3>& triangle) {
    double largest = 0;
    for (const auto& [x, y, z] : triangle) {
        if (!std::isfinite(x) || !std::isfinite(y)) return 0;
        largest = std::max({largest, std::abs(x), std::abs(y)});
    }
    if (largest == 0) return 0;
    // Twice the area is the sum of x0 y1 - y0 x1 round the triangle. Once a coordinate reaches
    // 2^500, all are scaled by the power of two that brings the largest below 2, so that the
    // products stay finite and those of coordinates at least 2^-484 in size stay exact.
    const int scale = largest < 0x1p500 ? 0 : -std::ilogb(largest);
    std::array<double, 12> terms{};
    for (std::size_t k = 0; k < 3; ++k) {
        const KT_Point_D& a = triangle[k];
        const KT_Point_D& b = triangle[(k + 1) % 3];
        const auto [p, p_lost] = two_product(std::ldexp(a.x, scale), std::ldexp(b.y, scale));
        const auto [q, q_lost] = two_product(std::ldexp(a.y, scale), std::ldexp(b.x, scale));
        terms[4 * k] = p;
        terms[4 * k + 1] = p_lost;
        terms[4 * k + 2] = -q;
        terms[4 * k + 3] = -q_lost;
    }
    return sign_of_sum(terms);
}

Pieces pieces_of(std::span<const KT_DCI_Point> strip, int way, const KT_Int_Rectangle& rectangle) {
    // A triangle without area has none to fill, whatever rounding gives its pieces.
    if (way == 0) return {};
    const auto& p = strip;
    const Corners corners(strip);
    const auto at = [&](int c) { return p[corners.at(c)]; };

    // The polygon goes round as its triangle does, but for a rectangle inside the triangle, which
    // comes as its corners in an order of their own, and which no rounding can turn over.
    Wide polygon_way = way;
    if (std::all_of(p.begin(), p.end(),
                    [&](const KT_DCI_Point& q) { return is_corner_of(rectangle, q); })) {
        polygon_way = 0;
        for (int c = 1; c + 1 < corners.count; ++c) polygon_way += turn(at(0), at(c), at(c + 1));
    }
    const int sign = polygon_way < 0 ? -1 : 1;

    int fold = -1;
    for (int c = 0; c < corners.count && fold < 0 && corners.count > 3; ++c)
        if (sign * turn(at(c - 1), at(c), at(c + 1)) < 0) fold = c;
    Pieces pieces;
    const auto add = [&](int a, int b, int c, bool backwards) {
        if (sign * turn(p[a], p[b], p[c]) * (backwards ? -1 : 1) >= 0)
            pieces.points[pieces.count++] = {a, b, c};
    };
    if (fold < 0) // A strip's triangles go alternately the other way round.
        for (int k = 0; k + 2 < static_cast<int>(strip.size()); ++k)
            add(k, k + 1, k + 2, k % 2 == 1);
    else
        for (int c = 1; c + 1 < corners.count; ++c)
            add(corners.at(fold), corners.at(fold + c), corners.at(fold + c + 1), false);
    return pieces;
}

Small_Strip clip_triangle_to_rectangle(const Small_Strip& triangle,
                                       const KT_Int_Rectangle& rectangle) {
    const Triangle t{vertex_of(triangle, 0), vertex_of(triangle, 1), vertex_of(triangle, 2)};
    const KT_Int_Rectangle& r = rectangle;
    Polygon polygon;
    KT_Outcode first_entry = 0, open_exit = 0;
    bool previous_visible = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const std::optional<Clipped_Edge> edge = clip_triangle_edge(r, t[k], t[(k + 1) % 3]);
        if (edge) {
            if (open_exit) {
                polygon.insert_rectangle_corners(t, r, open_exit, edge->entry.side);
                polygon.append(edge->entry.vertex);
            } else if (!previous_visible) {
                first_entry = edge->entry.side;
                // A first vertex inside comes last, as the end of the third edge.
                if (k > 0 || first_entry) polygon.append(edge->entry.vertex);
            }
            polygon.append(edge->exit.vertex);
            open_exit = edge->exit.side;
        }
        previous_visible = edge.has_value();
    }
    polygon.insert_rectangle_corners(t, r, open_exit, first_entry);

    // No edge meets the rectangle, so its centre is too far from all three for rounding to decide.
    if (polygon.empty() &&
        Basis(t).point_in_triangle(0.5 * r.xmin + 0.5 * r.xmax, 0.5 * r.ymin + 0.5 * r.ymax))
        for (const auto [x, y] :
             {KT_Int_XY{r.xmin, r.ymin}, {r.xmin, r.ymax}, {r.xmax, r.ymax}, {r.xmax, r.ymin}})
            polygon.append(interpolate_corner_attributes(t, x, y));
    return polygon.to_strip();
}

} // namespace zbuffer
