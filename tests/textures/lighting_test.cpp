// Lit strips in mapped colour: the light that the host is asked for, and the levels it gives.
#include "tests/textures/textured.h"

#include <algorithm>

namespace testing_support {
namespace {

TEST(Lighting, OfOneDrawsWhatNoLightingDraws) {
    for (unsigned seed = 0; seed < 24; ++seed) {
        Random random(seed);
        Textured_Canvas canvas(mapped_z, 21, 14, {4, -9});
        canvas.use(KT_Color_Cube({8, 5, 3}, 1, 40));
        canvas.use({random_image(random, 8, 4), seed % 2 == 0, Texture_Definition::wrap_clip});
        canvas.face().pattern = seed % 3 == 0 ? 30 : Face_Record::solid;
        canvas.misc().pattern_flags = random.between(0, 1);
        Strip strip = random_strip(random, 8, canvas.window().clip_rect, 2);
        if (seed % 8 == 0) strip.colors.clear();
        const Snapshot unlit = canvas.drawn(points_dci, strip);
        canvas.light(strip, 1, 0);
        std::ranges::fill(strip.normals, KT_Vector{1, 0, 0}); // no highlight
        ASSERT_EQ(canvas.drawn(points_dci, strip), unlit) << "seed " << seed;
        ASSERT_EQ(canvas.drawn(points_dc, strip), unlit) << "seed " << seed;
    }
}

TEST(Lighting, ScalesTheTexelAndAddsAFaintHighlight) {
    const struct {
        bool modulate;
        float ambient;
        float facing; // the default material adds a quarter of its square
        std::array<std::uint32_t, 3> levels;
    } cases[] = {
        // The texel is (255, 128, 0), the vertex colour (128, 255, 255) and the threshold 33280.
        {false, 0.6F, 0, {3, 2, 0}},
        {true, 0.6F, 0, {2, 2, 0}},
        {false, 3, 0, {5, 5, 0}},
        // The highlight stays out of the factor, and a light of 13158 adds just one level.
        {false, 0, 1, {0, 0, 0}},
        {false, 0, 400, {3, 3, 3}},
        {false, 0.6F, 400, {5, 5, 3}},
    };
    for (const auto& row : cases) {
        Textured_Canvas canvas(mapped_z, 8, 2);
        canvas.use({image_of(1, {0xFFFF8000}), row.modulate});
        Strip strip = rectangle({0, 0, 0, 0, 0, 0xFF80FFFF}, {7, 1, 0, 0, 0, 0xFF80FFFF});
        canvas.light(strip, row.ambient, 0);
        std::ranges::fill(strip.normals, KT_Vector{0, 0, row.facing});
        canvas.draw(points_dci, strip);
        const auto [red, green, blue] = row.levels;
        EXPECT_EQ(canvas.pixel(1, 0), 16 + 36 * red + 6 * green + blue) << "row " << &row - cases;
    }
}

TEST(Lighting, IsInterpolatedBetweenTheVertices) {
    Textured_Canvas canvas(mapped_z, 21, 14);
    canvas.use({image_of(1, {white}), true});
    Strip strip{{3, 13, 0}, {0, 0, 0}, {20, 5, 0}, {18, 12, 0}};
    Strip shaded = strip;
    shaded.colors[0] = shaded.colors[3] = argb(0xFF000000);
    const Snapshot expected = canvas.drawn(points_dci, shaded);
    canvas.light(strip, 0, 1);
    strip.normals[0] = strip.normals[3] = {1, 0, 0};
    EXPECT_EQ(canvas.drawn(points_dci, strip), expected);
}

TEST(Lighting, MayRiseFarAboveOneAlongAnEdgeOfFourRows) {
    Textured_Canvas canvas(mapped_z, 1, 4);
    canvas.use({image_of(1, {0xFF404040})});
    Strip strip{{0, 0, 0}, {8, 0, 0}, {0, 4, 0}};
    canvas.light(strip, 0, 30);
    strip.normals[0] = strip.normals[1] = {1, 0, 0};
    EXPECT_EQ(canvas.drawn(points_dci, strip).colors, (std::vector{16U, 231U, 231U, 231U}));
}

TEST(Lighting, KeepsItsColourAndIsAskedOfRenditionsWithOneMaterialOnBothSides) {
    struct : standin::Observer {
        void vertex_lit(const KT_Rendition& rendition, std::span<float, 3> light) override {
            const Color_Record& colors = *rendition->color;
            EXPECT_EQ(colors.alternate_material.get(), colors.material.get());
            // Factors for levels (4, 2, 0), and highlights that add (0, 1, 2).
            std::ranges::copy(colors.color.red == 255 ? std::array{0.8F, 0.4F, 0.0F}
                                                      : std::array{0.0F, 13158.0F, 26316.0F},
                              light.begin());
        }
    } host;
    Textured_Canvas canvas(mapped_z, 8, 2);
    Strip strip = rectangle({0, 0, 0}, {7, 1, 0});
    canvas.light(strip, 0, 0);
    canvas.draw(points_dci, strip);
    EXPECT_EQ(canvas.pixel(1, 0), 16U + 36 * 4 + 6 * 3 + 2);
}

// The host is not told which normal it lights. So for each call just the one normal that is due
// faces the light, and a strip comes out fully lit only if every factor was asked for in its turn.
struct Spotlight : standin::Observer {
    static constexpr std::size_t nobody = 99;

    Spotlight(Strip& lit, std::vector<std::size_t> order) : strip(lit), turns(std::move(order)) {}

    void host_call(std::string_view name) override {
        if (name == "KT_Basic_Material" || name == "set_color") ++set_up_calls;
        if (name != "compute_vertex_lighting") return;
        const std::size_t due = lighting_calls < turns.size() ? turns[lighting_calls] : nobody;
        for (std::size_t i = 0; i < strip.normals.size(); ++i) strip.normals[i].z = i == due;
        ++lighting_calls;
    }

    Strip& strip;
    std::vector<std::size_t> turns;
    std::size_t set_up_calls = 0, lighting_calls = 0;
};

TEST(Lighting, IsAskedRowByRowForTheFactorsThenTheHighlightsOfEachTriangleWithRows) {
    constexpr std::size_t x = Spotlight::nobody;
    Textured_Canvas canvas(mapped_z, 21, 14);
    // The first triangle has no rows.
    Strip strip{{20, 6, 0}, {12, 6, 0}, {0, 6, 0}, {3, 0, 0}, {18, 13, 0}};
    const Snapshot unlit = canvas.drawn(points_dci, strip);
    canvas.light(strip, 0, 1);
    Spotlight host(strip, {3, 1, 2, x, x, x, 3, 2, 4, x, x, x});

    strip.count = 3;
    canvas.draw(points_dci, strip);
    EXPECT_EQ(host.set_up_calls + host.lighting_calls, 0U);

    strip.count = 5;
    EXPECT_EQ(canvas.drawn(points_dci, strip), unlit);
    EXPECT_EQ(host.lighting_calls, 12U);
    EXPECT_EQ(host.set_up_calls, 3U); // one material and two colours for the whole strip
}

} // namespace
} // namespace testing_support
