// Who draws a strip: the action, one of its twins, the polylines of its edges, or the host.
#include "tests/triangles/strips.h"

#include <stdexcept>

namespace testing_support {
namespace {

// 'H' for the host, 'F' for a fill and 'E' for edges; the last two are small without depth.
char outcome(Canvas& canvas, Shading shading, Point_Kind kind) {
    Host_Spy spy;
    canvas.fill(0);
    draw(canvas, kind, {shading, corners, greys});
    // A strip that reached the host counts only if it made one request and nothing was drawn here
    // as well. '?' appears in no expected string, so a mixture fails the test.
    if (!spy.requests.empty()) return spy.requests.size() == 1 && !canvas.pixel(2, 0) ? 'H' : '?';
    // (2, 0) has to be lit by a fill and by edges alike, while (2, 2) tells them apart, as only a
    // fill is taken to reach it.
    if (!canvas.pixel(2, 0)) return '?';
    const bool with_depth = canvas.depth_buffer && canvas.depth(2, 0) == 100;
    return (canvas.pixel(2, 2) ? "fF" : "eE")[with_depth];
}

TEST(Routing, FloatAndIntegerActionsAskInDifferentOrders) {
    struct Row {
        std::vector<Variant> variants;
        unsigned states;
        const char* expected; // for 2D, DC, 2DI and DCI points
    };
    // The first six rows show the difference for RGB with depth. Float kinds let a host pattern or
    // switched-off depth win over edges, hence "HHEE" and "ffee"; integer kinds ask for edges
    // first and draw them in all six. Mapped variants and those without depth fill or go to the
    // host, but draw no edges.
    const Row rows[] = {
        {{rgb_z, rgb_blend_z}, edges_only, "EEEE"},
        {{rgb_z, rgb_blend_z}, edges_only | transparency, "EEEE"},
        {{rgb_z, rgb_blend_z}, edges_only | depth_off, "ffee"},
        {{rgb_z, rgb_blend_z}, edges_only | depth_off | transparency, "ffee"},
        {{rgb_z, rgb_blend_z}, edges_only | host_pattern, "HHEE"},
        {{rgb_z, rgb_blend_z}, edges_only | host_pattern | transparency, "HHEE"},
        {{mapped_z}, edges_only, "FFFF"},
        {{rgb, rgb_blend, mapped}, edges_only, "ffff"},
        {{rgb, rgb_blend, mapped, mapped_z}, edges_only | host_pattern, "HHHH"},
        {{rgb_z, rgb_blend_z, mapped_z}, depth_off | host_pattern, "HHHH"},
        {{rgb, rgb_z}, merging | transparency | host_pattern, "HHHH"},
    };
    for (const Row& row : rows) {
        for (const Variant& variant : row.variants) {
            Canvas canvas(variant, 8, 8);
            enter(canvas, row.states);
            for (const Shading shading : all_shadings) {
                std::string actual;
                for (const Point_Kind kind : {as_2d, as_dc, as_2di, as_dci})
                    actual += outcome(canvas, shading, kind);
                EXPECT_EQ(actual, row.expected) << variant << ' ' << shading << ' ' << row.states;
            }
        }
    }
}

TEST(Routing, TheHostGetsTheCallersArgumentsAndAPlainRgbStripAsOneColor) {
    const KT_RGB32 colors[3] = {};
    for (const Variant& variant : all_variants) {
        Canvas canvas(variant, 8, 8);
        enter(canvas, host_pattern);
        canvas.colors().color = argb(0x12345678);
        for (const Shading shading : all_shadings) {
            for (const Point_Kind kind : {as_2d, as_dc, as_2di, as_dci}) {
                SCOPED_TRACE(testing::Message()
                             << variant << " slot " << slot_number(shading, kind));
                // The point type depends on the kind, hence the generic lambda. The host must get
                // the address of this very array, not of a copy.
                convert(corners, kind, [&](const auto* points) {
                    Host_Spy spy;
                    call(canvas, shading, kind, 3, points, colors);
                    // A failed ASSERT leaves only the lambda, so requests[0] is not touched and
                    // the loops go on with the next kind.
                    ASSERT_EQ(spy.requests.size(), 1U);
                    const Host_Spy::Request& request = spy.requests[0];
                    // On an RGB variant a plain strip takes the colorized slot with one colour,
                    // the drawing colour set above; on a mapped one it stays plain and has no
                    // colours.
                    const bool face_color = shading == plain && !variant.mapped;
                    EXPECT_EQ(request.slot, slot_number(face_color ? colorized : shading, kind));
                    EXPECT_EQ(request.rendition, &canvas.state);
                    EXPECT_EQ(request.count, 3);
                    EXPECT_EQ(request.points, points);
                    EXPECT_EQ(request.single, face_color);
                    if (face_color)
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(request.first_color), 0x12345678U);
                    else
                        EXPECT_EQ(request.colors, shading == plain ? nullptr : colors);
                });
            }
        }
    }
}

TEST(Routing, DepthOffAndTransparencyDrawAsTheTwinVariantDoes) {
    struct Row {
        Variant variant;
        unsigned states;
        Variant twin;
    };
    const Row rows[] = {
        {rgb_z, depth_off, rgb},
        {rgb_blend_z, depth_off | merging, rgb_blend},
        {mapped_z, depth_off | merging, mapped},
        {rgb, transparency, rgb_blend},
        {rgb_z, transparency, rgb_blend_z},
        {rgb_z, transparency | depth_off, rgb_blend},
        {mapped_z, transparency, mapped_z},
    };
    for (const auto& [variant, states, twin] : rows) {
        Canvas actual(variant, 16, 16), expected(twin, 16, 16);
        enter(actual, states);
        // Only merging is passed on, as the choice of twin already stands for the other states.
        enter(expected, states & merging);
        Random random(states);
        // Kinds repeat after 4 and shadings after 3, so 12 strips go through every pair. 48 strips
        // give each pair twice without the mask and twice with it, as it is set at 24 and stays.
        for (int i = 0; i < 48; ++i) {
            const Point_Kind kind = all_point_kinds[i % 4];
            const int reach = kind == as_2d || kind == as_2di ? 4 : 0;
            const Strip strip =
                random_strip(random, all_shadings[i % 3], 6, widened({0, 15, 0, 15}, reach));
            for (Canvas* canvas : {&actual, &expected}) {
                if (i == 24) canvas->mask_all_but({2, 12, 3, 11});
                canvas->fill(0x4080C00F);
                draw(*canvas, kind, strip);
            }
            Snapshot wanted = expected.snapshot();
            // The twin has no depth buffer, while the canvas under test has one that must stay as
            // it was cleared.
            if (states & depth_off) wanted.depths.assign(16 * 16, 0xFFFF);
            ASSERT_EQ(actual.snapshot(), wanted) << variant << ' ' << states << " strip " << i;
        }
    }
}

TEST(Routing, OfPlainRgbStripsThatCrossOnlyTheIntegerOneMerges) {
    for (const Point_Kind kind : {as_2d, as_2di}) {
        Canvas canvas(rgb, 4, 4);
        canvas.fill(0xFF0F0F0F);
        enter(canvas, merging);
        draw(canvas, kind, {plain, corners, {0x80333333}});
        // Merging turns 0x33 over 0x0F into 0x03; the float kind overwrites the pixel with the
        // strip's colour, its top byte included.
        EXPECT_EQ(canvas.pixel(0, 0), kind == as_2di ? 0xFF030303 : 0x80333333);
    }
}

TEST(Routing, OnlyRgbWithDepthSendsAWholeStripInsideThroughTheTable) {
    for (const Variant& variant : all_variants) {
        for (const Shading shading : {colorized, gouraud}) {
            Canvas canvas(variant, 8, 8);
            // With the DCI slot empty, a strip that is sent on through the table disappears, while
            // one that is drawn directly still shows.
            canvas.data().action_table[slot_number(shading, as_dci)] = {};
            draw(canvas, as_2di, {shading, corners, greys});
            EXPECT_EQ(canvas.pixel(1, 1) == 0,
                      variant.depth && !variant.mapped && !variant.blending)
                << variant;

            // A run of a longer strip never goes that way.
            Strip longer{shading, corners, Words(4, greys[0])};
            // The extra point lies outside the window, so the first triangle is now only a part of
            // the strip, and the empty slot no longer matters.
            longer.points.push_back({20, 20, 0});
            draw(canvas, as_2di, longer);
            EXPECT_NE(canvas.pixel(1, 1), 0U) << variant;
        }
    }
}

// Wide lines go to the host, which shows us the polylines.
struct Polyline_Spy : standin::Observer {
    bool standard_draw(const standin::Standard_Request& request) override {
        EXPECT_EQ(request.slot, slot::draw_2di_polyline.number);
        EXPECT_EQ((*request.rendition)->misc->advanced_options.flags, 0x1DF);
        std::vector<int>& xs = polylines.emplace_back();
        for (int i = 0; i < request.count; ++i)
            xs.push_back(static_cast<const KT_DCI_Point*>(request.points)[i].x);
        return true;
    }

    std::vector<std::vector<int>> polylines;
};

TEST(EdgesOnly, DrawsAllPointsThenTheEvenThenTheOddOnes) {
    for (const int count : {2, 3, 4, 5, 131}) {
        Canvas canvas(rgb_z, 8, 8);
        canvas.line().weight = 2;
        canvas.misc().advanced_options.flags = 0xFFF;
        Strip strip{plain, {}, {0}};
        // Neighbouring points give one set of edges, and points two apart the other. Five points
        // give 0 1 2 3 4, then 0 2 4, then 1 3. With three, the odd list holds a single point and
        // is dropped, as a polyline needs two.
        std::vector<std::vector<int>> expected(3);
        for (int i = 0; i < count; ++i) {
            strip.points.push_back({i, i % 2, 0});
            expected[0].push_back(i);
            expected[1 + i % 2].push_back(i);
        }
        std::erase_if(expected, [](const auto& polyline) { return polyline.size() < 2; });
        Polyline_Spy spy;
        draw(canvas, as_2di, strip);
        EXPECT_EQ(spy.polylines, expected);
        EXPECT_EQ(canvas.misc().advanced_options.flags, 0xFFF);
    }
}

TEST(EdgesOnly, UsesTheDrawingColorWithoutBlendingOrBias) {
    Canvas canvas(rgb_blend_z, 8, 8);
    enter(canvas, edges_only);
    canvas.colors().color = argb(0x80123456);
    canvas.face().depth_bias = 5;
    draw(canvas, as_dci, {gouraud, corners, greys});
    // The colour arrives with its half-clear top byte unchanged, so nothing was blended, and the
    // depth is the strip's own 100, not 105.
    EXPECT_EQ(canvas.pixel(2, 0), 0x80123456);
    EXPECT_EQ(canvas.depth(2, 0), 100U);
}

// The edge that crosses the window lies where the pre-clipped polyline of its two points does.
TEST(EdgesOnly, CutsAnEdgeWithAPointBeyondAnIntWhereGeometryHasIt) {
    const KT_Point_D edge[] = {{-1e10, -5e9, 100}, {1e10, 5e9, 100}};
    // These values are exact as floats, since 1e10 is 9765625 * 2^10 and that factor is below
    // 2^24, so the float triangle and the double edge have the same two points. The other two
    // edges lie at y = 5e9 and x = -1e10, far from the window.
    const KT_Point triangle[] = {{-1e10F, -5e9F, 100}, {1e10F, 5e9F, 100}, {-1e10F, 5e9F, 100}};
    const KT_Parameter parameters[3] = {};
    Canvas canvas(rgb_z, 32, 32);
    canvas.set_option("Enable Tiling", true);
    canvas.establish();
    canvas.draw(slot::draw_preclipped_polyline, 2, edge);
    const Canvas::Picture expected = canvas.picture();
    // The line is y = x / 2: at x = 31 it is at 15.5, which rounds up to 16. This makes sure that
    // the picture to compare with holds that line and is neither empty nor full.
    ASSERT_TRUE(canvas.pixel(0, 0) && canvas.pixel(31, 16) && !canvas.pixel(31, 31));

    enter(canvas, edges_only);
    canvas.fill(0);
    canvas.draw(slot::draw_2d_polytriangle, 3, triangle);
    EXPECT_EQ(canvas.picture(), expected) << "plain";
    canvas.fill(0);
    canvas.draw(slot::draw_2d_textured_polytriangle, 3, triangle, nullptr, parameters, 1, nullptr,
                nullptr);
    EXPECT_EQ(canvas.picture(), expected) << "textured";
}

// A host that draws a wide line as a polygon, with a rendition of its own, and may then fail.
struct Polygon_Host : standin::Observer {
    Polygon_Host(Canvas& target, bool failing) : canvas(target), fails(failing) {}

    // Clearing first makes the result the depth of this polygon alone: 100 plus the bias that
    // polygons get at that moment.
    std::uint32_t depth_of_a_polygon() {
        const KT_Point points[] = {{0, 0, 100}, {7, 0, 100}, {0, 7, 100}};
        canvas.fill(0);
        canvas.Loaded_Renderer::draw(slot::draw_2d_polygon, canvas.rendition(), 3, points, nullptr);
        return canvas.depth(1, 1);
    }

    bool standard_draw(const standin::Standard_Request&) override {
        depth_meanwhile = depth_of_a_polygon();
        if (fails) throw std::runtime_error("the host failed");
        return true;
    }

    Canvas& canvas;
    bool fails;
    std::uint32_t depth_meanwhile = 0;
};

TEST(EdgesOnly, LendsTheFacesBiasToPolygonsUntilItEndsHoweverItEnds) {
    for (const bool fails : {false, true}) {
        Canvas canvas(rgb_z, 8, 8);
        enter(canvas, edges_only);
        canvas.line().weight = 2;
        canvas.face().depth_bias = 5;
        Polygon_Host host(canvas, fails);
        if (fails)
            EXPECT_THROW(draw(canvas, as_dci, {plain, corners, greys}), std::runtime_error);
        else
            draw(canvas, as_dci, {plain, corners, greys});
        // While the edges are drawn, a polygon gets the face's bias, 100 + 5; afterwards it gets
        // none, even if the host threw.
        EXPECT_EQ(host.depth_meanwhile, 105U);
        EXPECT_EQ(host.depth_of_a_polygon(), 100U);
    }
}

} // namespace
} // namespace testing_support
