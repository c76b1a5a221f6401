// Strips that leave the clip rectangle, the guard rectangle, or the range of integers.
#include "tests/textures/textured.h"

#include <algorithm>
#include <array>

namespace testing_support {
namespace {

TEST(Walk, GivesEachTriangleTheColoursAndParametersOfItsOwnPoints) {
    for (const Variant& variant : textured_variants)
        for (unsigned seed = 0; seed < 20; ++seed) {
            Random random(seed);
            Textured_Canvas canvas(variant, 16, 12, {5, -3});
            canvas.use({random_image(random, 8, 4), seed % 2 == 0});
            std::vector<Vertex> vertices(12);
            for (Vertex& vertex : vertices) {
                vertex = random_vertex(random, canvas.window().clip_rect);
                if (random.one_in(3)) vertex.x += 16;
            }
            const Snapshot whole = canvas.drawn(points_2di, {vertices, 3});
            canvas.fill(0);
            for (auto first = vertices.begin(); first + 2 != vertices.end(); ++first)
                canvas.draw(points_2di, std::vector(first, first + 3));
            ASSERT_EQ(canvas.snapshot(), whole) << variant << ", seed " << seed;
        }
}

TEST(Walk, ClipsWithoutMovingAnyPixel) {
    const KT_Int_Rectangle all{-9, 30, 4, 33}, part{2, 14, 11, 20};
    for (const Variant& variant : textured_variants)
        for (unsigned seed = 0; seed < 10; ++seed) {
            Random random(seed);
            Textured_Canvas canvas(variant, 40, 30, {all.xmin, all.ymin});
            canvas.use({random_image(random, 8, 4), seed % 2 == 0});
            // Every triangle has one of the two outer points, so it crosses both rectangles.
            const Strip strip{random_vertex(random, {-60, -10, 0, 40}), random_vertex(random, part),
                              random_vertex(random, all), random_vertex(random, {31, 80, 0, 40})};
            Snapshot expected = canvas.drawn(points_2di, strip);
            for (int i = 0; i < 40 * 30; ++i) {
                const int x = all.xmin + i % 40, y = all.ymin + i / 40;
                if (x >= part.xmin && x <= part.xmax && y >= part.ymin && y <= part.ymax) continue;
                expected.colors[i] = 0;
                expected.depths[i] = 0xFFFF;
            }
            canvas.window().clip_rect = part;
            ASSERT_EQ(canvas.drawn(points_2di, strip), expected) << variant << ", seed " << seed;
        }
}

// The shares of a triangle's vertices in the point (x, y).
std::array<double, 3> weights(const std::vector<Vertex>& triangle, double x, double y) {
    const auto area = [&](const Vertex& a, const Vertex& b) {
        return (a.x - x) * (b.y - y) - (b.x - x) * (a.y - y);
    };
    const double a = area(triangle[1], triangle[2]), b = area(triangle[2], triangle[0]),
                 c = area(triangle[0], triangle[1]);
    return {a / (a + b + c), b / (a + b + c), c / (a + b + c)};
}

// A triangle that holds (x, y) well inside it, with u within the image and a red of 255.
std::vector<Vertex> triangle_around(Random& random, int x, int y, double scale) {
    std::vector<Vertex> triangle(3);
    do {
        for (Vertex& vertex : triangle) {
            vertex = random_vertex(random, {-1000, 1000, -1000, 1000});
            vertex.x = x + vertex.x * scale;
            vertex.y = y + vertex.y * scale;
            vertex.u = (vertex.u + 1) / 3.1F;
            vertex.color |= 0xFF0000;
        }
    } while (!(std::ranges::min(weights(triangle, x, y)) > 0.05));
    return triangle;
}

// The window lies in the corner of the guard rectangle, where the cut triangle starts and its steps
// have gathered no error yet. Red shows u, and green the vertex colour.
TEST(Far_Triangles, KeepThePlanesOfTheirDepthsColoursAndTexels) {
    constexpr int corner = -4000, column = 5, row = 3;
    Textured_Canvas canvas(rgb_z, 8, 8, {corner, corner});
    std::vector<std::uint32_t> ramp(256);
    for (std::uint32_t i = 0; i < 256; ++i) ramp[i] = 0xFF00FF00 | i << 16;
    canvas.use({image_of(256, ramp), true});

    const struct {
        Points kind;
        double scale;
        int color_error; // pre-clipping moves the window to 0, so the steps have 4000 rows to drift
    } cases[] = {{points_2di, 20, 3},         {points_2di, 60, 3},  {points_2di, 1e6, 3},
                 {points_2d, 1e6, 3},         {points_2d, 1e10, 3}, // beyond an int
                 {points_preclipped, 1e7, 40}};
    for (const auto& [kind, scale, color_error] : cases)
        for (unsigned seed = 0; seed < 50; ++seed) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", seed " << seed);
            Random random(seed);
            const auto triangle = triangle_around(random, corner + column, corner + row, scale);
            const auto shares = weights(triangle, corner + column, corner + row);
            double depth = 0, texel = 0, green = 0;
            for (int i = 0; i < 3; ++i) {
                depth += shares[i] * triangle[i].z;
                texel += shares[i] * triangle[i].u * 256;
                green += shares[i] * argb(triangle[i].color).green;
            }
            canvas.fill(0);
            canvas.draw(kind, {triangle, 40});
            const KT_RGB32 pixel = argb(canvas.pixel(column, row));
            ASSERT_NEAR(canvas.depth(column, row), depth, 30);
            ASSERT_NEAR(pixel.red, texel, color_error + 1);
            ASSERT_NEAR(pixel.green, green, color_error);
        }
}

// Keeps the w values of the first request that reaches the host.
struct W_Spy : standin::Observer {
    bool standard_draw(const standin::Standard_Request& request) override {
        if (requests++ == 0 && request.w) first.assign(request.w, request.w + request.count);
        with_w += request.w != nullptr;
        return true;
    }

    std::vector<float> first;
    int requests = 0, with_w = 0;
};

TEST(Preclipped, ComputesWOnlyForAnInterpolatedStripThatNeedsCuttingAndHasNone) {
    const struct {
        int interpolation;
        double last_x;
        std::vector<float> given, expected;
    } cases[] = {
        {Misc_Record::perspective_correct, 3e9, {}, {1, 2, 4}},
        {2, 3e9, {}, {1, 2, 4}},
        {0, 3e9, {}, {}},
        {Misc_Record::perspective_correct, 1e9, {}, {}},
        {Misc_Record::perspective_correct, 3e9, {5, 6, 7, 8}, {5, 6, 7}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &row - cases);
        Textured_Canvas canvas(rgb_z, 8, 8);
        canvas.face().pattern = Face_Record::user + 1;
        canvas.misc().interpolation_flags = row.interpolation;
        // w = 1 + z before the division, and so 1 / (1 - z) after it.
        canvas.window().transform = standin::make_matrix(
            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1}, KT_Precision::full);
        Strip strip{{0, 0, 0}, {7, 0, 0.5}, {0, 7, 0.75}, {row.last_x, 7, 0}};
        strip.w = row.given;
        W_Spy host;
        canvas.draw(points_preclipped, strip);
        EXPECT_EQ(host.first, row.expected);
        EXPECT_EQ(host.requests, row.last_x > 0x1p30 ? 2 : 1);
        EXPECT_EQ(host.with_w, row.expected.empty() ? 0 : host.requests);
    }
}

} // namespace
} // namespace testing_support
