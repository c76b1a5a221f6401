// Lines and triangles whose points lie very far from the window, held against exact geometry.
#include "tests/support/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace testing_support {
namespace {

using Figure = std::vector<KT_Point_D>; // of whole numbers: two for a line, three for a triangle

constexpr int side = 32;
constexpr double tolerance = 3; // the cuts are rounded, and the steps truncated
constexpr double int_reach = 2e9;

// From the line through a and b; positive on its left. It is good to a thousandth of a pixel.
double distance(const KT_Point_D& a, const KT_Point_D& b, int x, int y) {
    return ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
}

// How far a pixel lies inside a figure; outside, a negative number.
double clearance(const Figure& f, int x, int y) {
    if (f.size() == 2) return -std::abs(distance(f[0], f[1], x, y));
    const auto [low, high] = std::minmax(
        {distance(f[0], f[1], x, y), distance(f[1], f[2], x, y), distance(f[2], f[0], x, y)});
    return std::max(low, -high);
}

struct Setting {
    Variant variant;
    KT_Int_XY origin;
};

class Far_Geometry : public testing::TestWithParam<Setting> {
protected:
    Far_Geometry() {
        canvas_.set_option("Enable Tiling", true);
        canvas_.establish();
    }

    const KT_Int_XY origin_ = GetParam().origin;

    // Through the pre-clipped slot, the 2D ones for a triangle, and the 2DI one if the points fit
    // an int.
    void check(const Figure& figure) {
        const auto count = static_cast<int>(figure.size());
        canvas_.fill(0);
        canvas_.draw(count == 2 ? slot::draw_preclipped_polyline
                                : slot::draw_preclipped_polytriangle,
                     count, figure.data());
        EXPECT_TRUE(shows(figure)) << "pre-clipped";
        if (count == 3) check_2d(figure);

        std::vector<KT_DCI_Point> points;
        for (const KT_Point_D& p : figure) {
            if (std::max(std::abs(p.x), std::abs(p.y)) > INT32_MAX) return;
            points.push_back({static_cast<int>(p.x), static_cast<int>(p.y), 0});
        }
        canvas_.fill(0);
        canvas_.draw(count == 2 ? slot::draw_2di_polyline : slot::draw_2di_polytriangle, count,
                     points.data());
        EXPECT_TRUE(shows(figure)) << "2DI";
    }

private:
    // Its points as floats, and the figure that they make.
    void check_2d(const Figure& figure) {
        std::vector<KT_Point> points;
        Figure truth;
        for (const KT_Point_D& p : figure) {
            // Without `volatile`, an optimiser may take the round trip for a no-op.
            const volatile float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
            points.push_back({x, y, 0});
            truth.push_back({x, y, 0});
        }
        const KT_RGB32 colors[3] = {argb(0xFFFFFFFF), argb(0xFFFFFFFF), argb(0xFFFFFFFF)};
        const std::function<void()> draws[] = {
            [&] { canvas_.draw(slot::draw_2d_polytriangle, 3, points.data()); },
            [&] {
                canvas_.draw(slot::draw_2d_colorized_polytriangle, 3, points.data(), colors, true);
            },
            [&] { canvas_.draw(slot::draw_2d_gouraud_polytriangle, 3, points.data(), colors); },
            [&] { canvas_.draw(slot::draw_2d_polygon, 3, points.data(), nullptr); },
        };
        for (const auto& draw : draws) {
            canvas_.fill(0);
            draw();
            EXPECT_TRUE(shows(truth)) << "2D, slot " << std::array{12, 17, 22, 74}[&draw - draws];
        }
    }

    testing::AssertionResult shows(const Figure& figure) const {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double inside = clearance(figure, origin_.x + x, origin_.y + y);
                const bool stray = canvas_.pixel(x, y) && inside < -tolerance;
                const bool missing = figure.size() == 2
                                         ? inside >= -0.5 && is_blank_around(x, y)
                                         : inside > tolerance && !canvas_.pixel(x, y);
                if (stray || missing)
                    return testing::AssertionFailure()
                           << (stray ? "stray" : "missing") << " pixel " << x << ", " << y;
            }
        return testing::AssertionSuccess();
    }

    // Within the tolerance. What lies beyond the window may well be drawn.
    bool is_blank_around(int x, int y) const {
        for (int row = y - 3; row <= y + 3; ++row)
            for (int column = x - 3; column <= x + 3; ++column)
                if (std::hypot(column - x, row - y) <= tolerance &&
                    (std::min(column, row) < 0 || std::max(column, row) >= side ||
                     canvas_.pixel(column, row)))
                    return false;
        return true;
    }

    Canvas canvas_{GetParam().variant, side, side, origin_};
};

INSTANTIATE_TEST_SUITE_P(In, Far_Geometry,
                         testing::Values(Setting{rgb, {0, 0}}, Setting{rgb_z, {-16, -16}}));

TEST_P(Far_Geometry, FiguresThatRoundingWouldMoveOrLose) {
    const Figure figures[] = {
        {{-1e12, -1e12, 0}, {1e12, 1e12, 0}},
        {{10 - 1e12, 20 - 1e12, 0}, {10 + 1e12, 20 + 1e12, 0}},
        // An edge passes close to a corner of the guard band. One covers the window, one misses it.
        {{135394374, -207724960, 0}, {135394375, 2000000000, 0}, {-135402426, 207716960, 0}},
        {{-186720504, 10581857, 0}, {-186720503, -2000000000, 0}, {186712494, -10589857, 0}},
        // Two edges pass within a thousandth of a pixel of a corner.
        {{572164, 572165, 0}, {773826089, 773827512, 0}, {-514637, -514638, 0}},
        // Rounding to an int would turn an edge.
        {{-1e10, -5e9, 0}, {1e10, 5e9, 0}, {-1e10, 5e9, 0}},
    };
    for (const Figure& figure : figures) {
        SCOPED_TRACE(&figure - figures);
        check(figure);
    }
}

TEST_P(Far_Geometry, AFigureLiesWithinThreePixelsOfItsPlace) {
    for (unsigned seed = 0; seed < 4000 && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Random random(seed);
        const double reach = std::array{1e6, 2e8, int_reach, 1e12}[random.between(0, 3)];
        const auto anywhere = [&] { return std::round((random.word() * 0x1p-31 - 1) * reach); };
        const auto corner = [&] { return random.one_in(2) ? -4000 : 28760; };

        // The first and the last point lie either side of the window, or of a corner of the band.
        KT_DCI_Point middle =
            random.point({origin_.x, origin_.x + side - 1, origin_.y, origin_.y + side - 1});
        if (seed % 3 == 2) middle = {corner() + middle.x - origin_.x - side / 2, corner(), 0};
        const KT_Point_D first{anywhere(), anywhere(), 0};
        Figure figure{first, {2 * middle.x - first.x, 2 * middle.y - first.y, 0}};
        // An edge that is all but upright makes the most of every rounding error.
        if (seed % 3 != 0)
            figure.insert(figure.begin() + 1,
                          {random.one_in(2) ? first.x + 1 : anywhere(), anywhere(), 0});
        check(figure);
    }
}

// The same strip with its far point brought within reach, along the same line, covers the same
// pixels: the cut triangle and its neighbour leave no crack between them.
TEST(Far_Triangles, MeetTheirNeighboursWithoutACrack) {
    const struct {
        int width;
        KT_Int_XY origin;
        std::vector<KT_Point> strip; // the first point lies far to the left
    } cases[] = {
        {8, {0, 0}, {{-1e10F, 4, 0}, {0.49999997F, 0, 0}, {0.49999997F, 7, 0}, {7, 4, 0}}},
        {32, {-16, -16}, {{-1e10F, 0, 0}, {-10.5F, -14, 0}, {-10.5F, 14, 0}, {10, 0, 0}}},
    };
    for (const auto& [width, origin, strip] : cases) {
        SCOPED_TRACE(width);
        Canvas canvas(rgb_z, width, width, origin);
        canvas.colors().color = argb(0xFFFFFFFF);
        std::vector<KT_Point> near = strip;
        near[0].x = -1e9F;
        canvas.draw(slot::draw_2d_polytriangle, 4, near.data());
        const Canvas::Picture expected = canvas.picture();
        canvas.fill(0);
        canvas.draw(slot::draw_2d_polytriangle, 4, strip.data());
        EXPECT_EQ(canvas.picture(), expected);
    }
}

// As it would be within reach, a near-flat Gouraud triangle is filled with its first colour.
TEST(Far_Triangles, KeepTheFirstColourOfANearFlatGouraudTriangle) {
    const KT_RGB32 colors[] = {argb(0x80000000), argb(0xFF030000), argb(0x10060000)};
    for (const Variant& variant : {rgb, rgb_z, rgb_blend_z, mapped}) {
        Canvas canvas(variant, 4, 4);
        std::vector<std::uint32_t> pixels;
        for (const float s : {1e8F, 1e10F, 1e11F}) {
            const KT_Point triangle[] = {{s, -s, 0}, {s, s, 0}, {-s, 0, 0}};
            canvas.fill(0);
            canvas.draw(slot::draw_2d_gouraud_polytriangle, 3, triangle, colors);
            pixels.push_back(canvas.pixel(1, 1));
        }
        EXPECT_EQ(pixels, std::vector(3, pixels.front())) << variant;
        if (variant == rgb_z) {
            EXPECT_EQ(pixels.front(), 0x80000000U);
        }
    }
}

// The pieces of a far Gouraud triangle are shaded as the whole triangle is, however far it reaches.
TEST(Far_Triangles, ShadeTheirPiecesAsTheWholeTriangle) {
    const KT_RGB32 colors[] = {argb(0xFF000000), argb(0xFF030000), argb(0xFFFF0000)};
    for (const Variant& variant : {rgb, rgb_blend, rgb_z, rgb_blend_z}) {
        Canvas canvas(variant, 16, 16);
        const auto reds = [&](float s) {
            const KT_Point triangle[] = {{0, 0, 0}, {0, 16, 0}, {s, 8, 0}};
            canvas.fill(0);
            canvas.draw(slot::draw_2d_gouraud_polytriangle, 3, triangle, colors);
            std::vector<int> red;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) red.push_back(canvas.pixel(x, y) >> 16 & 0xFF);
            return red;
        };
        std::string column;
        const std::vector<int> near = reds(1e9F);
        for (int y = 0; y < 16; ++y) column += static_cast<char>('0' + near[16 * y + 8]);
        EXPECT_EQ(column, "0001111122222233") << variant;
        for (const float s : {1e10F, 1e12F, 1e20F, 1e30F}) {
            const std::vector<int> far = reds(s);
            for (std::size_t k = 0; k < far.size(); ++k)
                ASSERT_LE(std::abs(far[k] - near[k]), 1)
                    << variant << " at " << s << ", pixel " << k;
        }
    }
}

// Exact geometry: offsets from the nearer end, in 113 bits. A double holds neither the offsets nor
// their products.
using Exact = decltype(__extension__ __float128{});

// The part of the segment within 2^30 of (0, 0), its ends rounded to nearest. An end within reach
// is rounded first, as it is drawn. Empty if nothing remains.
std::vector<KT_DCI_Point> exactly_cut(KT_Point_D a, KT_Point_D b) {
    constexpr double reach = 0x1p30;
    const auto size = [](const KT_Point_D& p) { return std::max(std::abs(p.x), std::abs(p.y)); };
    for (KT_Point_D* end : {&a, &b})
        if (size(*end) <= reach) *end = {std::floor(end->x + 0.5), std::floor(end->y + 0.5), 0};
    const bool a_nearer = size(a) <= size(b);
    const KT_Point_D& from = a_nearer ? a : b;
    const KT_Point_D& to = a_nearer ? b : a;
    // The part from `from` to `to` that lies within reach, as shares of the way.
    Exact enter = 0, leave = 1;
    for (const auto axis : {&KT_Point_D::x, &KT_Point_D::y}) {
        const Exact start = from.*axis, length = Exact{to.*axis} - from.*axis;
        for (const double bound : {-reach, reach}) {
            if (length == 0) {
                if ((bound < 0 && start < bound) || (bound > 0 && start > bound)) return {};
                continue;
            }
            const Exact share = (bound - start) / length;
            if ((bound < 0) == (length > 0))
                enter = std::max(enter, share);
            else
                leave = std::min(leave, share);
        }
    }
    if (enter > leave) return {};
    const auto at = [&](Exact share) {
        const auto along = [&](double KT_Point_D::*axis) {
            const Exact value = from.*axis + (Exact{to.*axis} - from.*axis) * share;
            return static_cast<int>(std::floor(static_cast<double>(value) + 0.5));
        };
        return KT_DCI_Point{along(&KT_Point_D::x), along(&KT_Point_D::y), 0};
    };
    std::vector ends{at(enter), at(leave)};
    if (!a_nearer) std::swap(ends[0], ends[1]);
    return ends;
}

// Each far or odd figure draws what its stand-in draws: the same outline through the pre-clipped
// polyline, or the same figure with the odd point replaced.
TEST(Far_Figures, DrawWhatTheSameGeometryDraws) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float largest = std::numeric_limits<float>::max();
    using Draw = std::function<void(Canvas&)>;
    const auto strip = [](std::vector<KT_Point> points) -> Draw {
        return [=](Canvas& canvas) {
            canvas.draw(slot::draw_2d_polytriangle, static_cast<int>(points.size()), points.data());
        };
    };
    // Closed unless it has two points.
    const auto outline = [](std::vector<KT_Point_D> points) -> Draw {
        if (points.size() > 2) points.push_back(points.front());
        return [=](Canvas& canvas) {
            canvas.draw(slot::draw_preclipped_polyline, static_cast<int>(points.size()),
                        points.data());
        };
    };
    // Each edge alone, in the direction in which a strip's edges are drawn, cut exactly where it
    // reaches beyond 2^30 of the origin, and rounded.
    const auto exact_outline = [](std::vector<KT_Point_D> corners) -> Draw {
        return [=](Canvas& canvas) {
            for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {0, 2}}) {
                const auto ends = exactly_cut(corners[from], corners[to]);
                if (!ends.empty()) canvas.draw(slot::draw_2di_polyline, 2, ends.data());
            }
        };
    };
    const std::vector<KT_Point_D> two_far = {{-5059981899.2606449, -882109300.29667282, 0},
                                             {1.7021092005214935e18, 2.9672959937567795e17, 0},
                                             {5.4640176803471565, -1.181075508552933, 0}};
    const auto as_floats = [](const std::vector<KT_Point_D>& points) {
        std::vector<KT_Point> floats;
        for (const auto& [x, y, z] : points)
            floats.push_back({static_cast<float>(x), static_cast<float>(y), 0});
        return floats;
    };
    const auto floats_as_doubles = [&](const std::vector<KT_Point_D>& points) {
        std::vector<KT_Point_D> doubles;
        for (const auto& [x, y, z] : as_floats(points)) doubles.push_back({x, y, 0});
        return doubles;
    };
    const auto preclipped_edges = [](std::vector<KT_Point_D> points) -> Draw {
        return [=](Canvas& canvas) {
            canvas.draw(slot::draw_preclipped_polytriangle, 3, points.data());
        };
    };
    const std::vector<KT_Point_D> preclipped = {
        {2097704557, 665137551, 0}, {-26218, -8292, 0}, {584231, -1829269, 0}};
    const auto preclipped_strip = [&](std::size_t number) -> Draw {
        return [=](Canvas& canvas) {
            const KT_RGB32 colors[3] = {};
            const KT_Parameter parameters[3] = {};
            const KT_Point_D* points = preclipped.data();
            if (number == slot::draw_preclipped_textured_polytriangle.number)
                return canvas.draw(slot::draw_preclipped_textured_polytriangle, 3, points, colors,
                                   parameters, 1, nullptr, nullptr);
            if (number == slot::draw_preclipped_gouraud_polytriangle.number)
                return canvas.draw(slot::draw_preclipped_gouraud_polytriangle, 3, points, colors);
            canvas.draw(slot::draw_preclipped_polytriangle, 3, points);
        };
    };
    const struct {
        const char* name;
        Variant variant;
        int width;
        KT_Int_XY origin;
        bool edges_only;
        Draw drawn, expected;
    } cases[] = {
        // clang-format off
        {"a far end beyond 10^25", rgb_z, 24, {0, 0}, true,
         strip({{1e30F, 5, 0}, {0, 0, 0}, {20, 20, 0}}),
         outline({{1e30, 5, 0}, {0, 0, 0}, {20, 20, 0}})},
        {"the far end first", rgb_z, 16, {-8, -8}, true,
         strip({{0x1p84F, 0, 0}, {0, 0, 0}, {0, 5, 0}}),
         outline({{0x1p84, 0, 0}, {0, 0, 0}, {0, 5, 0}})},
        {"NaN beside a far point", rgb_z, 24, {0, 0}, true,
         strip({{nan, 5, 0}, {1e12F, 0, 0}, {20, 20, 0}}),
         strip({{-0x1p31F, 5, 0}, {1e12F, 0, 0}, {20, 20, 0}})},
        {"an edge to infinity", rgb_z, 16, {0, 0}, true,
         strip({{2, 8, 0}, {infinity, 8, 0}}),
         outline({{2, 8, 0}, {largest, 8, 0}})},
        {"NaN in a far point", rgb_z, 24, {0, 0}, true,
         strip({{1e30F, nan, 0}, {0, 0, 0}, {20, 20, 0}}),
         strip({{1e30F, -0x1p31F, 0}, {0, 0, 0}, {20, 20, 0}})},
        {"a face with NaN in a far point", rgb, 24, {0, 0}, false,
         strip({{1e30F, nan, 0}, {0, 0, 0}, {20, 20, 0}}),
         strip({{1e30F, -0x1p31F, 0}, {0, 0, 0}, {20, 20, 0}})},
        {"a face with an infinite point", rgb, 24, {0, 0}, false,
         strip({{infinity, 5, 0}, {10, 0, 0}, {12, 20, 0}}),
         strip({{largest, 5, 0}, {10, 0, 0}, {12, 20, 0}})},
        {"two far ends", rgb_z, 40, {0, 0}, true, strip(as_floats(two_far)),
         exact_outline(floats_as_doubles(two_far))},
        {"two far ends, pre-clipped", rgb_z, 40, {0, 0}, true, preclipped_edges(two_far),
         exact_outline(two_far)},
        {"a pre-clipped strip", rgb_z, 48, {0, 0}, true, preclipped_strip(16), outline(preclipped)},
        {"a pre-clipped Gouraud strip", rgb_blend_z, 48, {0, 0}, true, preclipped_strip(26),
         outline(preclipped)},
        {"a pre-clipped texture", rgb_z, 48, {0, 0}, true, preclipped_strip(36),
         outline(preclipped)},
        // clang-format on
    };
    for (const auto& [name, variant, width, origin, edges_only, drawn, expected] : cases) {
        SCOPED_TRACE(name);
        Canvas canvas(variant, width, width, origin);
        canvas.set_option("Enable Tiling", true);
        canvas.establish();
        canvas.colors().color = argb(0xFFFFFFFF);
        if (edges_only) canvas.misc().advanced_options.flags = KT_Advanced_Options::edges_only;
        expected(canvas);
        const Canvas::Picture picture = canvas.picture();
        EXPECT_NE(picture, Canvas::Picture(width, std::string(width, '.')));
        canvas.fill(0);
        drawn(canvas);
        EXPECT_EQ(canvas.picture(), picture);
    }
}

} // namespace
} // namespace testing_support
