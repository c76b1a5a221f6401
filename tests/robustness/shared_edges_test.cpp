// The edge that two triangles share is drawn once: no pixel along it is blended twice, and none is
// left out, however far the points lie and whichever of them a cut reaches. So are the edges
// between the pieces of one far triangle.
#include "tests/textures/textured.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

namespace testing_support {
namespace {

struct Point {
    double x, y;
};

// p0, p1, p2 and p1, p2, p3: whole numbers, exactly as they are drawn.
using Four_Points = std::array<Point, 4>;

constexpr std::uint32_t once = 0xFF808080; // half of white over 0; twice it would be 0xFFBFBFBF
constexpr double margin = 1.5;             // from the edges of the union that are not shared
constexpr double far_y = 2147483520;       // an int and a float, well beyond 2^30

struct Setting {
    int side;
    KT_Int_XY origin;
};

// Inside the guard rectangle, and in a corner of it.
constexpr Setting settings[] = {{40, {0, 0}}, {16, {28700, -3990}}};

enum class Way {
    strip_2di,
    strip_2d, // of floats
    textured_2di,
    textured_2d,       // of floats
    two_triangles_2di, // the second from the other end of the shared edge: p2, p1, p3
};

constexpr bool is_textured(Way way) {
    return way == Way::textured_2di || way == Way::textured_2d;
}

constexpr bool takes_floats(Way way) {
    return way == Way::strip_2d || way == Way::textured_2d;
}

double cross(const Point& a, const Point& b, double x, double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

double to_segment(const Point& a, const Point& b, double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    const double along = (dx * (x - a.x) + dy * (y - a.y)) / (length * length);
    if (along <= 0) return std::hypot(x - a.x, y - a.y);
    if (along >= 1) return std::hypot(x - b.x, y - b.y);
    return std::abs(cross(a, b, x, y)) / length;
}

bool covers(const Point& a, const Point& b, const Point& c, double x, double y) {
    const auto [low, high] = std::minmax({cross(a, b, x, y), cross(b, c, x, y), cross(c, a, x, y)});
    return low >= 0 || high <= 0;
}

// The union is the quadrilateral p0, p1, p3, p2; its shared edge lies inside it.
bool well_inside(const Four_Points& p, double x, double y) {
    for (const auto& [i, j] : {std::pair{0, 1}, {1, 3}, {3, 2}, {2, 0}})
        if (to_segment(p[i], p[j], x, y) <= margin) return false;
    return covers(p[0], p[1], p[2], x, y) || covers(p[1], p[2], p[3], x, y);
}

std::string text(const Four_Points& p) {
    std::ostringstream out;
    out << std::fixed;
    out.precision(0);
    for (const Point& q : p) out << " (" << q.x << ", " << q.y << ")";
    return out.str();
}

void draw(Canvas& canvas, Way way, const Four_Points& p) {
    KT_DCI_Point integers[4]{};
    KT_Point floats[4]{};
    for (int i = 0; i < 4; ++i) {
        // Points for floats may lie beyond an int.
        if (!takes_floats(way))
            integers[i] = {static_cast<int>(p[i].x), static_cast<int>(p[i].y), 0};
        floats[i] = {static_cast<float>(p[i].x), static_cast<float>(p[i].y), 0};
    }
    const KT_RGB32 white[4] = {argb(0xFFFFFFFF), argb(0xFFFFFFFF), argb(0xFFFFFFFF),
                               argb(0xFFFFFFFF)};
    const KT_Parameter texture_corner[4] = {};
    switch (way) {
    case Way::strip_2di: return canvas.draw(slot::draw_2di_polytriangle, 4, integers);
    case Way::strip_2d: return canvas.draw(slot::draw_2d_polytriangle, 4, floats);
    case Way::textured_2di:
        return canvas.draw(slot::draw_2di_textured_polytriangle, 4, integers, white, texture_corner,
                           1, nullptr, nullptr);
    case Way::textured_2d:
        return canvas.draw(slot::draw_2d_textured_polytriangle, 4, floats, white, texture_corner, 1,
                           nullptr, nullptr);
    case Way::two_triangles_2di:
        canvas.draw(slot::draw_2di_polytriangle, 3, integers);
        std::swap(integers[1], integers[2]);
        return canvas.draw(slot::draw_2di_polytriangle, 3, integers + 1);
    }
}

// Empty if the strip keeps the law.
std::string fault(Canvas& canvas, const Setting& setting, Way way, const Four_Points& p) {
    canvas.fill(0);
    draw(canvas, way, p);
    for (int y = 0; y < setting.side; ++y)
        for (int x = 0; x < setting.side; ++x) {
            const std::uint32_t pixel = canvas.pixel(x, y);
            const bool missing =
                !pixel && well_inside(p, setting.origin.x + x, setting.origin.y + y);
            if (missing || (pixel && pixel != once)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is " << std::hex << pixel;
                return out.str();
            }
        }
    return {};
}

// Half of white, with a texture of half-clear white where there is one.
struct Half_White : Textured_Canvas {
    Half_White(const Setting& setting, bool textured)
        : Textured_Canvas(textured ? rgb_blend_z : rgb_blend, setting.side, setting.side,
                          setting.origin) {
        colors().color = argb(0x80FFFFFF);
        use({image_of(1, {0x80FFFFFF})});
    }
};

// The shared edge crosses the window; p0 and p3 lie on either side of its line, at least two pixels
// from it. Distances are spread evenly in their logarithm, from 8 to `reach`.
Four_Points random_strip(Random& random, const Setting& setting, double reach, bool as_floats) {
    const auto uniform = [&] { return random.word() * 0x1p-32; };
    const auto far = [&] { return 8 * std::pow(reach / 8, uniform()); };
    const auto exact = [&](double x, double y) {
        if (!as_floats) return Point{std::round(x), std::round(y)};
        // Without `volatile`, an optimiser may take the round trip for a no-op.
        const volatile float fx = static_cast<float>(std::round(x));
        const volatile float fy = static_cast<float>(std::round(y));
        return Point{fx, fy};
    };
    const double half = (setting.side - 1) / 2.0;
    const double cx = setting.origin.x + half, cy = setting.origin.y + half;
    for (;;) {
        const double mx = cx + (uniform() * 2 - 1) * half, my = cy + (uniform() * 2 - 1) * half;
        const double turn = 2 * std::numbers::pi * uniform();
        const double ux = std::cos(turn), uy = std::sin(turn);
        // Some points, as floats, lie at +-far_y; the ends stay on the line through (mx, my).
        const auto end = [&](double sign) {
            double to = far();
            if (as_floats && std::abs(uy) > 0.01 && random.one_in(4))
                to = (std::copysign(far_y, sign * uy) - my) / (sign * uy);
            return exact(mx + sign * to * ux, my + sign * to * uy);
        };
        const auto corner = [&] {
            const double angle = 2 * std::numbers::pi * uniform(), to = far();
            Point q = exact(mx + to * std::cos(angle), my + to * std::sin(angle));
            if (as_floats && random.one_in(6))
                (random.one_in(2) ? q.x : q.y) = random.one_in(2) ? far_y : -far_y;
            return q;
        };
        const Four_Points p{corner(), end(1), end(-1), corner()};
        const double length = std::hypot(p[2].x - p[1].x, p[2].y - p[1].y);
        const double d0 = cross(p[1], p[2], p[0].x, p[0].y) / length;
        const double d3 = cross(p[1], p[2], p[3].x, p[3].y) / length;
        if (std::min(std::abs(d0), std::abs(d3)) >= 2 && (d0 > 0) != (d3 > 0) &&
            to_segment(p[1], p[2], cx, cy) <= half)
            return p;
    }
}

TEST(Shared_Edges, OfRandomStripsAreDrawnOnce) {
    const struct {
        double reach;
        Way way;
    } rows[] = {{3e4, Way::strip_2di},    {1e9, Way::strip_2di},    {1e12, Way::strip_2d},
                {3e4, Way::textured_2di}, {1e9, Way::textured_2di}, {1e12, Way::textured_2d}};
    constexpr unsigned strips = 10000;
    for (const Setting& setting : settings)
        for (const auto& [reach, way] : rows) {
            Half_White canvas(setting, is_textured(way));
            unsigned failures = 0;
            std::string first;
            for (unsigned seed = 0; seed < strips; ++seed) {
                Random random(seed);
                const Four_Points p = random_strip(random, setting, reach, takes_floats(way));
                const std::string found = fault(canvas, setting, way, p);
                if (found.empty()) continue;
                if (failures++ == 0)
                    first = "seed " + std::to_string(seed) + text(p) + ": " + found;
            }
            EXPECT_EQ(failures, 0U) << "of " << strips << " strips, way " << static_cast<int>(way)
                                    << ", reaching " << reach << " at origin " << setting.origin.x
                                    << ", " << setting.origin.y << "; the first, " << first;
        }
}

TEST(Shared_Edges, OfStripsThatHaveFailedAreDrawnOnce) {
    const struct {
        Setting setting;
        Way way;
        Four_Points points;
    } cases[] = {
        // Pieces of the cut at the guard rectangle cross the shared edge.
        {settings[0], Way::strip_2di, {{{23, 50}, {-1962, -7952}, {38, 48}, {44, 5}}}},
        {settings[0], Way::strip_2di, {{{17, 19}, {-205, -4699}, {13, 93}, {-351, 290}}}},
        // A column left out, and the same strip upside down, where the column is drawn twice.
        {settings[1],
         Way::strip_2d,
         {{{28640, -3982}, {28694, far_y}, {28708, -far_y}, {1e10, -3982}}}},
        {settings[1],
         Way::strip_2d,
         {{{28640, -3983}, {28694, -far_y}, {28708, far_y}, {1e10, -3983}}}},
        // Cut from either end, the shared edge meets the guard rectangle at x = 2950.5.
        {{16, {2936, -4000}},
         Way::two_triangles_2di,
         {{{3600, -3980}, {48, 50}, {11572, -16030}, {2000, -3990}}}},
    };
    for (const auto& [setting, way, points] : cases) {
        Half_White canvas(setting, is_textured(way));
        EXPECT_EQ(fault(canvas, setting, way, points), "") << text(points);
    }
}

// Exact geometry for far triangles: offsets from the nearer end of an edge, in 113 bits. A double
// holds neither the offsets nor their products.
using Exact = decltype(__extension__ __float128{});

using Three_Points = std::array<Point, 3>;

double size(const Point& p) {
    return std::max(std::abs(p.x), std::abs(p.y));
}

// How far a point lies to the left of the line from a to b: exactly at the origin, and changing
// by `per_x` and `per_y` from there.
struct Edge_Line {
    double at_origin, per_x, per_y;

    Edge_Line(const Point& a, const Point& b) {
        const Point& from = size(a) <= size(b) ? a : b;
        const Exact dx = Exact{b.x} - a.x, dy = Exact{b.y} - a.y;
        const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
        at_origin = static_cast<double>(dy * from.x - dx * from.y) / length;
        per_x = static_cast<double>(-dy) / length;
        per_y = static_cast<double>(dx) / length;
    }

    double at(double x, double y) const { return at_origin + per_x * x + per_y * y; }
};

// How far the centre of a pixel lies inside a triangle; outside, a negative number. A triangle
// covers the centre of pixel (x, y) when it covers (x + 0.5, y).
class Clearance {
public:
    explicit Clearance(const Three_Points& p)
        : edges_{Edge_Line(p[0], p[1]), Edge_Line(p[1], p[2]), Edge_Line(p[2], p[0])},
          way_(edges_[0].at(p[2].x, p[2].y) < 0 ? -1 : 1) {}

    double at(int x, int y) const {
        double clearance = std::numeric_limits<double>::infinity();
        for (const Edge_Line& edge : edges_)
            clearance = std::min(clearance, way_ * edge.at(x + 0.5, y));
        return clearance;
    }

private:
    std::array<Edge_Line, 3> edges_;
    double way_;
};

// Two far points on a line through the window, 10^9.4 to 10^12 from it on either side, and one
// near point.
Three_Points random_far_triangle(Random& random, int side, bool as_floats) {
    const auto uniform = [&] { return random.word() * 0x1p-32; };
    const auto far = [&] { return std::pow(10, 9.4 + 2.6 * uniform()); };
    const auto exact = [&](double x, double y) {
        if (!as_floats) return Point{x, y};
        // Without `volatile`, an optimiser may take the round trip for a no-op.
        const volatile float fx = static_cast<float>(x), fy = static_cast<float>(y);
        return Point{fx, fy};
    };
    const double mx = side * uniform(), my = side * uniform();
    const double turn = 2 * std::numbers::pi * uniform();
    const double ux = std::cos(turn), uy = std::sin(turn);
    const double to = far(), back = far();
    Three_Points p{exact(mx + to * ux, my + to * uy), exact(mx - back * ux, my - back * uy),
                   exact((side + 40) * uniform() - 20, (side + 40) * uniform() - 20)};
    std::rotate(p.begin(), p.begin() + random.between(0, 2), p.end());
    if (random.one_in(2)) std::swap(p[0], p[1]);
    return p;
}

enum class Far_Way {
    plain_2d = 12,
    preclipped = 16,
    gouraud_2d = 22,
    textured_2d = 32,
    textured_preclipped = 36
};

constexpr bool is_textured(Far_Way way) {
    return way == Far_Way::textured_2d || way == Far_Way::textured_preclipped;
}

void draw(Textured_Canvas& canvas, Far_Way way, const Three_Points& p) {
    std::vector<Vertex> vertices;
    for (const Point& q : p) vertices.push_back({q.x, q.y, 0, 0, 0, 0x80FFFFFF});
    const Strip strip(vertices);
    switch (way) {
    case Far_Way::plain_2d:
        return canvas.Canvas::draw(slot::draw_2d_polytriangle, 3, strip.floats.data());
    case Far_Way::preclipped:
        return canvas.Canvas::draw(slot::draw_preclipped_polytriangle, 3, strip.doubles.data());
    case Far_Way::gouraud_2d:
        return canvas.Canvas::draw(slot::draw_2d_gouraud_polytriangle, 3, strip.floats.data(),
                                   strip.colors.data());
    case Far_Way::textured_2d: return canvas.draw(points_2d, strip);
    case Far_Way::textured_preclipped: return canvas.draw(points_preclipped, strip);
    }
}

// Empty if the triangle is drawn once wherever it lies farther inside than `tolerance`, and
// nowhere farther outside.
std::string fault(Textured_Canvas& canvas, int side, Far_Way way, const Three_Points& p,
                  double tolerance) {
    canvas.fill(0);
    draw(canvas, way, p);
    const Clearance clearance(p);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint32_t pixel = canvas.pixel(x, y);
            const double inside = clearance.at(x, y);
            if ((pixel && pixel != once) || (!pixel && inside > tolerance) ||
                (pixel && inside < -tolerance)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << ") is " << std::hex << pixel;
                return out.str();
            }
        }
    return {};
}

constexpr int far_side = 40;

// The host cuts such a triangle to what an int can hold, and rounding the corners of the cut can
// fold its strip or turn a piece of it over.
TEST(Far_Triangles, AreDrawnOnceWhereTheyLie) {
    constexpr int side = far_side;
    constexpr unsigned triangles = 10000;
    for (const Far_Way way : {Far_Way::plain_2d, Far_Way::preclipped, Far_Way::gouraud_2d,
                              Far_Way::textured_2d, Far_Way::textured_preclipped}) {
        Half_White canvas({far_side, {0, 0}}, is_textured(way));
        const bool as_floats =
            way == Far_Way::plain_2d || way == Far_Way::gouraud_2d || way == Far_Way::textured_2d;
        unsigned failures = 0;
        std::string first;
        for (unsigned seed = 0; seed < triangles; ++seed) {
            Random random(seed);
            const Three_Points p = random_far_triangle(random, side, as_floats);
            const std::string found = fault(canvas, side, way, p, margin);
            if (found.empty()) continue;
            if (failures++ == 0) first = "seed " + std::to_string(seed) + ": " + found;
        }
        EXPECT_EQ(failures, 0U) << "of " << triangles << " triangles, slot "
                                << static_cast<int>(way) << "; the first, " << first;
    }
}

// Within half a pixel, which is as far as rounding the corners of a cut can move an edge.
TEST(Far_Triangles, ThatHaveFailedAreDrawnOnceWhereTheyLie) {
    const auto as_floats = [](const Three_Points& p) {
        Three_Points floats;
        for (std::size_t k = 0; k < 3; ++k) {
            const volatile float x = static_cast<float>(p[k].x), y = static_cast<float>(p[k].y);
            floats[k] = {x, y};
        }
        return floats;
    };
    const struct {
        Far_Way way;
        Three_Points points;
    } cases[] = {
        // Pieces of the cut overlap, and one of them lies across the triangle's edge.
        {Far_Way::plain_2d, as_floats({{{-23732810684.412388, -963909943018.02136},
                                        {13514333153.13302, 548885685472.263},
                                        {25.537347662707198, 50.498266175823247}}})},
        {Far_Way::plain_2d, {{{95498420224, 1169793408}, {-175314108416, -2147483520}, {41, 32}}}},
        {Far_Way::preclipped,
         {{{47.947432694573052, -4.2360935355210039},
           {24340705942.102596, -6215694178.8908377},
           {-160813868110.55612, 41065769827.102463}}}},
        // Doubles would round the way the triangle goes to none, which leaves no pieces.
        {Far_Way::preclipped,
         {{{-0x1p66, -0x1p66}, {0x1p66, 0x1p66 + 0x1p14}, {0x1p66 + 0x1p14, 0x1p66}}}},
        // A piece without area, which a second cut at the guard rectangle gave some.
        {Far_Way::preclipped,
         {{{-0.29078206047415733, 13.591591715812683},
           {-102503490845.31653, 25220640517.625988},
           {233847416773.06522, -57537373327.60434}}}},
    };
    for (const auto& [way, points] : cases)
        // The textured slot that takes the same cut, too.
        for (const Far_Way drawn : {way, way == Far_Way::plain_2d ? Far_Way::textured_2d
                                                                  : Far_Way::textured_preclipped}) {
            Half_White canvas({far_side, {0, 0}}, is_textured(drawn));
            EXPECT_EQ(fault(canvas, far_side, drawn, points, 0.5), "")
                << "slot " << static_cast<int>(drawn) << ", " << points[2].x;
        }
}

// Where its cut edges take a pixel that stepping would not, a piece's colours and depths still
// come from within those of the triangle.
TEST(Cut_Pieces, TakeTheirValuesFromWithinTheTriangle) {
    Canvas canvas(rgb_z, 40, 40);
    for (unsigned seed = 0; seed < 3000 && !HasFailure(); ++seed) {
        Random random(seed);
        KT_DCI_Point points[3];
        KT_RGB32 colors[3];
        for (int k = 0; k < 3; ++k) {
            points[k] = random.point({-60, 100, -60, 100});
            colors[k] = argb(random.word() | 0xFF000000);
        }
        // One point beyond the guard rectangle.
        KT_DCI_Point& far = points[random.between(0, 2)];
        (random.one_in(2) ? far.x : far.y) = random.one_in(2) ? -30000 - random.between(0, 1 << 20)
                                                              : 30000 + random.between(0, 1 << 20);
        canvas.fill(0);
        canvas.draw(slot::draw_2di_gouraud_polytriangle, 3, points, colors);
        const auto [low_z, high_z] = std::minmax({points[0].z, points[1].z, points[2].z});
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const int depth = static_cast<int>(canvas.depth(x, y));
                if (depth == 0xFFFF) continue;
                ASSERT_TRUE(depth >= low_z && depth <= high_z) << "seed " << seed << ", depth";
                for (const auto channel : {&KT_RGB32::red, &KT_RGB32::green, &KT_RGB32::blue}) {
                    const auto [low, high] =
                        std::minmax({colors[0].*channel, colors[1].*channel, colors[2].*channel});
                    const auto value = argb(canvas.pixel(x, y)).*channel;
                    ASSERT_TRUE(value >= low && value <= high) << "seed " << seed << ", colour";
                }
            }
    }
}

} // namespace
} // namespace testing_support
