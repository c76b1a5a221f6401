// Textured requests outside the contract draw their part of the buffer, or nothing.
#include "tests/textures/textured.h"

#include <functional>
#include <limits>

namespace testing_support {
namespace {

// Spoils textures, counts, arrays and coordinates, then checks that the buffer stays untouched,
// matches a good picture or holds only cube colours. Three tests of routing kind pass a lambda to
// on_every_route, which builds a new canvas and strip for each route, so a check may alter both.
// Where a check spoils canvas.state in a loop, it saves the state first, restores it, and draws
// the good strip at the end to show that drawing still works.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Runs a check on a strip for every variant and slot, and for the lit rasteriser. Where the slot
// allows it, the strip has a triangle inside and a crossing one.
void on_every_route(const std::function<void(Textured_Canvas&, Points, Strip&)>& check) {
    const auto run = [&](const Variant& variant, Points kind, bool lit) {
        SCOPED_TRACE(testing::Message() << variant << ", slot " << kind << (lit ? ", lit" : ""));
        Textured_Canvas canvas(variant, 11, 8);
        // The canvas has 11 columns, so a last x of 10 keeps both triangles inside, while 4e4
        // sends the second far out. Preclipped points get 3e9, which is more than a 32-bit int
        // holds.
        const double last_x = kind == points_preclipped ? 3e9 : kind % 2 == 0 ? 4e4 : 10;
        Strip strip{{0, 0, 0}, {10, 0, 0, 1}, {0, 7, 0, 0, 1}, {last_x, 7, 0, 1, 1}};
        if (lit) canvas.light(strip, 0, 1);
        check(canvas, kind, strip);
    };
    for (const Variant& variant : textured_variants)
        for (const Points kind : all_points) run(variant, kind, false);
    run(mapped_z, points_dci, true);
}

TEST(Bad_Requests, WithoutATextureOrParametersDrawNothing) {
    // The image is captured by copy, because the argument is a temporary that is gone before the
    // case runs.
    const auto texture = [](const KT_Shared_Image& image) {
        return [image](Textured_Canvas& canvas, Strip&) { canvas.use({image}); };
    };
    const std::pair<const char*, std::function<void(Textured_Canvas&, Strip&)>> cases[] = {
        {"no material", [](auto& canvas, auto&) { canvas.colors().material = {}; }},
        {"no definition",
         [](auto& canvas, auto&) { canvas.colors().material = KT_Basic_Material(); }},
        {"no image", texture({})},
        {"no columns", texture(standin::make_image(0, 4, KT_Image_Format::rgb32))},
        {"no rows", texture(standin::make_image(4, 0, KT_Image_Format::rgb32))},
        {"8-bit texels", texture(standin::make_image(4, 4, KT_Image_Format::index8))},
        {"no parameters", [](auto&, auto& strip) { strip.parameters.clear(); }},
        {"width 0", [](auto&, auto& strip) { strip.parameter_width = 0; }},
        {"width -1", [](auto&, auto& strip) { strip.parameter_width = -1; }},
        {"two points", [](auto&, auto& strip) { strip.count = 2; }},
        {"negative count", [](auto&, auto& strip) { strip.count = INT32_MIN; }},
        {"no points",
         [](auto&, auto& strip) {
             // Clearing all three arrays makes the case hold for each kind of points, whichever
             // array it reads.
             strip.integers.clear();
             strip.floats.clear();
             strip.doubles.clear();
         }},
    };
    on_every_route([&](Textured_Canvas& canvas, Points kind, const Strip& good) {
        // Some entries change the material, which lives in this state. The strip needs no such
        // care, as each entry spoils its own copy.
        const KT_Rendition original = canvas.state;
        for (const auto& [name, spoil] : cases) {
            Strip strip = good;
            spoil(canvas, strip);
            canvas.draw(kind, strip);
            // A failed ASSERT leaves only this lambda, so the remaining routes still run.
            ASSERT_TRUE(canvas.untouched()) << name;
            canvas.state = original;
        }
        // Without this draw, a route that could not draw at all would pass the loop above.
        canvas.draw(kind, good);
        EXPECT_FALSE(canvas.untouched());
    });
}

TEST(Bad_Requests, WithANegativeCountOrANullArrayDoNotReachTheHost) {
    on_every_route([](Textured_Canvas& canvas, Points kind, const Strip& good) {
        std::array bad{good, good, good};
        bad[0].count = -1;
        bad[1].integers.clear();
        bad[1].floats.clear();
        bad[1].doubles.clear();
        bad[2].parameters.clear();
        // The Preclipped test uses this same pattern to get its strips to the host. With a solid
        // fill, a count of zero requests would prove little.
        canvas.face().pattern = Face_Record::user + 1;
        Host_Spy host;
        for (const Strip& strip : bad) canvas.draw(kind, strip);
        EXPECT_EQ(host.requests.size(), 0U);
    });
}

TEST(Bad_Requests, WithWildCoordinatesOrAnOddSizeStillTakeTexelsOfTheImage) {
    on_every_route([](Textured_Canvas& canvas, Points kind, Strip& strip) {
        const Snapshot expected = canvas.drawn(kind, strip);
        // All 15 texels are white, so wherever a wild coordinate lands in the image the pixels
        // stay the same.
        canvas.use({image_of(3, std::vector(3 * 5, white))});
        for (const float wild : {-7.3F, 3e4F, 1e30F, -infinity, nan}) {
            // Points 1 and 2 belong to both triangles of the strip, so each triangle meets a wild
            // u and a wild v.
            strip.parameters[1].u = strip.parameters[2].v = wild;
            ASSERT_EQ(canvas.drawn(kind, strip), expected) << wild;
        }
    });
}

TEST(Bad_Requests, WithWildLightStayInsideTheColourCube) {
    for (const float wild : {-1.0F, 1e4F, 1e30F, infinity, nan}) {
        Textured_Canvas canvas(mapped_z, 11, 8);
        Strip strip = rectangle({0, 0, 0}, {10, 7, 0});
        canvas.light(strip, 0, wild);
        strip.normals[1].z = wild;
        // Index 0 is a pixel left unpainted. The cube has six levels per channel from index 16 on,
        // so its last entry is 16 + 36 * 5 + 6 * 5 + 5 = 231.
        for (const std::uint32_t index : canvas.drawn(points_dci, strip).colors)
            ASSERT_TRUE(index == 0 || (index >= 16 && index < 16 + 216)) << wild << ": " << index;
    }
}

// Most of what could go wrong here is for the sanitizers to see.
TEST(Bad_Requests, WithWildPointsOrClipsLeaveTheRendererUsable) {
    on_every_route([](Textured_Canvas& canvas, Points kind, const Strip& good) {
        const Snapshot expected = canvas.drawn(kind, good);
        const KT_Rendition original = canvas.state;
        // The order is xmin, xmax, ymin, ymax: first the whole canvas, then a rectangle that is
        // empty both ways, then the full range of int.
        for (const KT_Int_Rectangle clip : {KT_Int_Rectangle{0, 10, 0, 7},
                                            {5, 4, 3, -3},
                                            {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}})
            for (const double wild : {-5.0, 40.0, 7e4, -1.9e9, 1e30, double{nan}}) {
                canvas.window().clip_rect = clip;
                Strip strip{{wild, 0, wild}, {9, wild, 0}, {0, 6, 0}, {wild, -wild, 0}, {8, 1, -9}};
                // Only the lit route hands over a strip with normals. The new strip has five
                // points instead of four, so it needs normals of its own.
                if (!good.normals.empty()) canvas.light(strip, 0, 1);
                canvas.draw(kind, strip);
            }
        // The last clip is still in force here and has to go before the comparison.
        canvas.state = original;
        EXPECT_EQ(canvas.drawn(kind, good), expected);
    });
}

} // namespace
} // namespace testing_support
