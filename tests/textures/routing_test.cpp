// Who draws a textured strip, and what is asked of the host on the way.
#include "tests/textures/textured.h"

#include <stdexcept>

namespace testing_support {
namespace {

// What a request may ask for beyond a plain texture.
enum Wish {
    edges = 1 << 0,
    transparency = 1 << 1,
    host_pattern = 1 << 2,
    no_depth = 1 << 3,
    perspective = 1 << 4,
    other_interpolation = 1 << 5,
    host_texture = 1 << 6,
    mirror_u = 1 << 7,
    mirror_v = 1 << 8,
    lights = 1 << 9,
    normals = 1 << 10,
    per_pixel = 1 << 11,
};

// Each wish is written straight into the canvas or the strip, so `ask` must run before the draw.
// Both callers make their canvas anew for each case, since no wish is ever taken back.
void ask(int wishes, Textured_Canvas& canvas, Strip& strip) {
    canvas.use({.image = image_of(1, {0x80FFFFFF}),
                .wrap_u = wishes & mirror_u ? 1 : 2,
                .wrap_v = wishes & mirror_v ? 3 : 2,
                .requires_host = (wishes & host_texture) != 0});
    canvas.window().depth_enable = !(wishes & no_depth);
    if (wishes & host_pattern) canvas.face().pattern = Face_Record::user + 1;
    Misc_Record& misc = canvas.misc();
    if (wishes & edges) misc.advanced_options.flags |= KT_Advanced_Options::edges_only;
    if (wishes & transparency) misc.advanced_options.flags |= KT_Advanced_Options::transparency;
    if (wishes & perspective) misc.interpolation_flags = Misc_Record::perspective_correct;
    if (wishes & other_interpolation) misc.interpolation_flags = 2;
    if (wishes & per_pixel) misc.lighting_mode = Misc_Record::per_pixel_lighting;
    // With ambient and diffuse at 0 the lit white texel differs from the unlit one, which is how
    // `outcome` tells L from T.
    if (wishes & lights) canvas.light(strip, 0, 0);
    // This must follow `light`, which fills the normals. With lights alone they are dropped again,
    // with both wishes they stay {0, 0, 1}, and with normals alone the strip gets zero vectors.
    strip.normals.resize(wishes & normals ? strip.count : 0);
}

// Compares addresses, not contents, so a copied array would fail. It knows only the float and
// integer arrays and therefore must not be used for `points_preclipped`, whose points are doubles.
void expect_unchanged(const standin::Standard_Request& request, Points kind, const Strip& strip) {
    const void* integers = strip.integers.data();
    EXPECT_EQ(request.slot, kind);
    EXPECT_EQ(request.count, strip.count);
    EXPECT_EQ(request.points, kind < points_2di ? strip.floats.data() : integers);
    EXPECT_EQ(request.colors, strip.colors.data());
    EXPECT_EQ(request.parameters, strip.parameters.data());
    EXPECT_EQ(request.parameter_width, strip.parameter_width);
    EXPECT_EQ(request.w, strip.w.data());
    // A vector shrunk to nothing may still return a non-null `data()`, whereas
    // `Textured_Canvas::draw` passes null for it, so null is spelled out.
    EXPECT_EQ(request.normals, strip.normals.empty() ? nullptr : strip.normals.data());
}

// H: the host, E: edges, T: the texel as it is, B: the texel blended, L: the texel lit.
char outcome(const Variant& variant, Points kind, int wishes) {
    // Draws one triangle and names what became of it. Pixel (1, 1) lies inside the triangle but on
    // none of its edges, so it tells a filled triangle from an outlined one.
    Textured_Canvas canvas(variant, 8, 8);
    Strip strip({{0, 0, 0}, {7, 0, 0}, {0, 7, 0}}, 2);
    strip.w = {1, 2, 3};
    ask(wishes, canvas, strip);
    Host_Spy host;
    canvas.draw(kind, strip);
    // H needs exactly one request and clean buffers. A request made twice, or made after something
    // was already drawn, ends as '?', which no expected word contains.
    if (host.requests.size() == 1 && canvas.untouched()) {
        expect_unchanged(host.requests[0], kind, strip);
        return 'H';
    }
    if (!host.requests.empty()) return '?';
    switch (canvas.pixel(1, 1)) {
    // The buffers start at 0, so a 0 here means that the middle was left alone. If anything else
    // changed, the edges were drawn; if not, nothing was.
    case 0: return canvas.untouched() ? '?' : 'E';
    case 0x80FFFFFF:
    case 231: return 'T';
    // White with alpha 0x80 over a colour of 0: 255 * 128 / 255 = 128, or 0x80 in each channel.
    case 0xFF808080: return 'B';
    case 16: return 'L';
    default: return '?';
    }
}

// Combined wishes show which rule wins. Edges beat the host's pattern and the missing depth test
// in the first two variants, while the mapped ones ignore edges and go to the host. In HLHL, only
// the DC and DCI slots of `mapped_z` light the texel themselves.
TEST(Entry, RulesApplyInTheirOrder) {
    // A word for each of `textured_variants`, with a letter for 2D, DC, 2DI and DCI points.
    const std::pair<int, std::string> cases[] = {
        {0, "TTTT BBBB TTTT TTTT "},
        {edges, "EEEE EEEE TTTT TTTT "},
        {edges | transparency | host_pattern | no_depth, "EEEE EEEE HHHH HHHH "},
        {transparency, "BBBB BBBB TTTT TTTT "},
        {transparency | no_depth, "HHHH HHHH HHHH HHHH "},
        {host_pattern, "HHHH HHHH HHHH HHHH "},
        {perspective, "HHHH HHHH HHHH HHHH "},
        {other_interpolation, "TTTT BBBB TTTT TTTT "},
        {host_texture, "HHHH HHHH HHHH HHHH "},
        {mirror_u, "HHHH HHHH HHHH HHHH "},
        {mirror_v, "HHHH HHHH HHHH HHHH "},
        {lights | per_pixel, "TTTT BBBB TTTT TTTT "},
        {normals, "TTTT BBBB TTTT TTTT "},
        {lights | normals, "HHHH HHHH HLHL HHHH "},
        {lights | normals | per_pixel, "HHHH HHHH HHHH HHHH "},
        {lights | normals | mirror_v, "HHHH HHHH HHHH HHHH "},
    };
    for (const auto& [wishes, expected] : cases) {
        std::string outcomes;
        for (const Variant& variant : textured_variants) {
            for (const Points kind : {points_2d, points_dc, points_2di, points_dci})
                outcomes += outcome(variant, kind, wishes);
            // This also follows the last word, which is why the expected strings end in a space.
            outcomes += ' ';
        }
        EXPECT_EQ(outcomes, expected) << "wishes 0x" << std::hex << wishes;
    }
}

TEST(Entry, EveryKindOfPointDrawsTheSameAndNoColoursMeanTextureOnly) {
    Random random(1);
    const KT_Shared_Image image = random_image(random, 8, 4);
    for (const Variant& variant : textured_variants)
        for (const int count : {5, 65}) {
            Textured_Canvas canvas(variant, 16, 12, {-7, 30});
            Strip strip = random_strip(random, count, canvas.window().clip_rect, 2);
            // The floats are moved off the whole numbers but still round to them: 3 becomes 2.6 in
            // x and 3.4 in y. A slot that cut off the fraction, or rounded up, would draw another
            // picture than the integer slots.
            for (KT_Point& point : strip.floats) point = {point.x - 0.4F, point.y + 0.4F, point.z};
            Strip colorless = strip;
            colorless.colors.clear();

            canvas.use({image});
            const Snapshot plain = canvas.drawn(points_dci, strip);
            // Modulation stays on for the loop below, so a strip without colours has to match
            // `plain` in spite of it.
            canvas.use({image, true});
            const Snapshot modulated = canvas.drawn(points_dci, strip);
            // Were the two pictures equal, the comparisons below could not tell whether the
            // colours were used.
            ASSERT_NE(modulated, plain);
            for (const Points kind : all_points) {
                EXPECT_EQ(canvas.drawn(kind, strip), modulated) << variant << ", slot " << kind;
                EXPECT_EQ(canvas.drawn(kind, colorless), plain) << variant << ", slot " << kind;
            }
        }
}

// Writes a capital letter into a diary when it is made, and a small one when it is released.
template <typename Base, char letter>
struct Diarist : Base {
    explicit Diarist(std::string& text) : diary(text) { diary += letter; }
    // 'D' - 'A' + 'a' is 'd', so a capital without its small letter is an object still alive.
    ~Diarist() override { diary += letter - 'A' + 'a'; }
    KT_Counted* clone() const override { return nullptr; }

    // Shared by all objects of one test, so the string must outlive each of them.
    std::string& diary;
};

// The images it hands out borrow the rows of `texel`, so an image must be released before its
// definition. The expected diaries show that order as "id".
struct Fresh_Definition : Diarist<Texture_Definition, 'D'> {
    using Diarist::Diarist;

    KT_Shared_Image image(int /*level*/, int /*layer*/) const override {
        auto* fresh = new Diarist<Image_Data, 'I'>(diary);
        fresh->rows = fresh->rows_top_down = texel->rows;
        fresh->width = fresh->height = 1;
        return KT_Shared_Image(fresh);
    }

    KT_Shared_Image texel = image_of(1, {white});
};

// Answers every fetch with a new object, so that each release shows too.
struct Fresh_Material : Diarist<KT_Material_Data, 'M'> {
    using Diarist::Diarist;

    KT_Holder<Texture_Definition> texture_definition() const override {
        return KT_Holder<Texture_Definition>(new Fresh_Definition(diary));
    }
    // Reached only if the renderer lights with the material in the canvas; the case with lights
    // and normals would show it.
    void compute_vertex_lighting(float*, const KT_Rendition*, const KT_Vector*, const KT_Point*,
                                 const KT_RGB32*, const KT_Parameter*, int, float*) const override {
        ADD_FAILURE() << "light is asked of a default material, not of the caller's";
    }
};

// Take ".....>..": the outer D and d belong to the action, the next DI and id to the walk, DIid to
// the run of three inside triangles, and each Ii to one of the three triangles that touch the
// outside point. Without an outside point the walk's own pair is missing.
TEST(Fetches, AreMadeByTheActionTheWalkEachRunAndEachCrossingTriangle) {
    const struct {
        Points kind;
        int wishes;
        std::string places; // of the points: inside, or to the left or right of the window
        std::string expected;
    } cases[] = {
        {points_dci, host_pattern, "...", "H"},
        {points_dci, no_depth, "...", "H"},
        {points_dci, perspective, "...", "D H d"},
        {points_dci, 0, ".....", "D DIid d"},
        {points_dc, lights | normals, ".....", "D DIid d"},
        {points_2di, 0, ".....", "D DIid d"},
        {points_2di, 0, "<<<", "D d"},
        {points_2di, 0, "..", "D d"},
        {points_2di, 0, ".<", "D DI id d"},
        {points_2d, 0, ".....>..", "D DI DIid Ii Ii Ii id d"},
        // Triangles beyond one side are skipped, except straight after a crossing one.
        {points_2di, 0, "<<<<....", "D DI Ii Ii DIid id d"},
        {points_2di, 0, ".<<<<", "D DI Ii Ii Ii id d"},
    };
    std::string diary;
    struct Host : standin::Observer {
        explicit Host(std::string& text) : notes(text) {}
        // The H goes into the same diary as the fetches, so it also shows which of them came
        // before the request.
        bool standard_draw(const standin::Standard_Request&) override {
            notes += 'H';
            return true;
        }
        std::string& notes;
    } host(diary);

    // Taken by value, because the spaces are erased from `expected` below.
    for (auto [kind, wishes, places, expected] : cases) {
        std::vector<Vertex> vertices;
        // x is 3, -9 or 99 in a window of columns 0 to 7, and y is the index of the point. More
        // than eight places would leave the window in y as well.
        for (const char place : places)
            vertices.push_back({place == '.'   ? 3.0
                                : place == '<' ? -9
                                               : 99,
                                static_cast<double>(vertices.size()), 0});
        Strip strip(vertices);
        Textured_Canvas canvas(mapped_z, 8, 8);
        ask(wishes, canvas, strip);
        // This replaces the material that `ask` has set, so wishes about the texture itself would
        // have no effect in this test.
        canvas.colors().material = KT_Holder<KT_Material_Data>(new Fresh_Material(diary));
        // Removes the M of the material just made, and whatever the previous case wrote after its
        // comparison.
        diary.clear();
        canvas.draw(kind, strip);
        std::erase(expected, ' ');
        EXPECT_EQ(diary, expected) << places << " through slot " << kind;
    }
}

struct Failing_Host : standin::Observer {
    explicit Failing_Host(int calls) : calls_left(calls) {}
    void host_call(std::string_view name) override {
        // Lets `calls_left` calls pass and throws at the next one. The counter then goes below
        // zero, so later calls, such as those made while cleaning up, do not throw again.
        if (calls_left-- == 0) throw std::runtime_error(std::string(name));
    }

    int calls_left;
};

TEST(Fetches, AreAllReleasedWhicheverHostCallThrows) {
    const std::pair<Points, int> cases[] = {{points_dc, 0},
                                            {points_dci, lights | normals},
                                            {points_2di, 0},
                                            {points_preclipped, other_interpolation}};
    for (const auto& [kind, wishes] : cases) {
        Textured_Canvas canvas(mapped_z, 16, 12, {-2, -3});
        // The last point takes two kinds out of the window: 4e4 exceeds 16 bits and 3e9 exceeds a
        // 32-bit int. The DC and DCI points stay inside.
        const double last_x = kind == points_preclipped ? 3e9 : kind == points_2di ? 4e4 : 9;
        Strip strip{{0, 0, 0}, {7, 0, 0}, {0, 7, 0}, {last_x, 7, 0}};
        ask(wishes, canvas, strip);
        const Snapshot expected = canvas.drawn(kind, strip);
        const KT_Rendition original = canvas.state;
        // Held here so that their counts can be read. The ledger must be opened after this, since
        // these holders count too.
        const KT_Holder<Texture_Definition> texture =
            original->color->material->texture_definition();
        const KT_Shared_Image image = texture->image(0, 0);
        const auto ledger = [&] {
            return std::vector<long>{standin::live_allocations(), original->reference_count,
                                     texture->reference_count,    image->reference_count,
                                     canvas.state->change_id,     canvas.state->color->change_id};
        };
        const auto before = ledger();

        // Each round lets one more host call pass. If a draw makes five calls, rounds 0 to 4 throw
        // and round 5 completes, which leaves `thrown` behind `calls` and ends the loop.
        for (int calls = 0, thrown = 0; thrown == calls; ++calls) {
            SCOPED_TRACE(testing::Message() << "slot " << kind << ", call " << calls);
            try {
                // Declared inside the try block, so it is gone before the ledger is compared and
                // the strip is drawn again.
                Failing_Host host(calls);
                canvas.draw(kind, strip);
                EXPECT_GE(calls, 3);
            } catch (const std::runtime_error&) {
                ++thrown;
            }
            ASSERT_EQ(ledger(), before);
            ASSERT_EQ(canvas.drawn(kind, strip), expected);
        }
    }
}

} // namespace
} // namespace testing_support
