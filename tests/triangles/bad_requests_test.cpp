// Requests outside the contract. The sanitizers see what these assertions cannot.
#include "tests/triangles/strips.h"

#include <climits>
#include <limits>

namespace testing_support {
namespace {

// For the tests that pass raw arrays instead of a `Strip`. There are three, so no count above 3
// may go with them.
const KT_RGB32 colors[] = {argb(greys[0]), argb(greys[1]), argb(greys[2])};

// Runs `request` for every slot of every variant; afterwards the renderer must still draw.
template <typename Request>
void for_every_action(Request request) {
    // Each canvas draws a good triangle first, then takes the request once for each slot, and must
    // finally draw the same triangle again. Requests may therefore leave any state behind.
    for (const Variant& variant : all_variants) {
        for (const bool masked : {false, true}) {
            Canvas canvas(variant, 9, 8);
            with_tiling(canvas);
            if (masked) canvas.mask_all_but({0, 6, 0, 6});
            // Kept after tiling and the mask are set, so that restoring it brings both back.
            const KT_Rendition good_state = canvas.state;
            draw(canvas, as_dci, {gouraud, corners, greys});
            const Snapshot good = canvas.snapshot();
            for (const Shading shading : all_shadings) {
                for (const Point_Kind kind : all_point_kinds) {
                    SCOPED_TRACE(testing::Message()
                                 << variant << " slot " << slot_number(shading, kind));
                    // Clears what the previous slot drew, so `is_blank` judges one slot only.
                    canvas.fill(0);
                    request(canvas, shading, kind);
                }
            }
            canvas.state = good_state;
            canvas.fill(0);
            draw(canvas, as_dci, {gouraud, corners, greys});
            EXPECT_EQ(canvas.snapshot(), good) << variant;
        }
    }
}

// Fits only a buffer of 9 by 8 pixels; at another size the pictures differ even when nothing is
// drawn.
bool is_blank(const Canvas& canvas) {
    return canvas.picture() == Picture(8, ".........");
}

TEST(BadRequests, TooFewPointsAndNullArraysDrawNothing) {
    for_every_action([](Canvas& canvas, Shading shading, Point_Kind kind) {
        convert(corners, kind, [&]<typename Point>(const Point* points) {
            for (const unsigned states : {usual, edges_only}) {
                enter(canvas, states);
                for (const int count : {INT_MIN, -1, 0, 1})
                    call(canvas, shading, kind, count, points, colors);
                // The type is named because it cannot be deduced from `nullptr`.
                call<Point>(canvas, shading, kind, 3, nullptr, colors);
            }
            enter(canvas, usual);
            // Only two colours are left from here, so reading a third would run past the array.
            // Two points are tried without `edges_only` alone.
            call(canvas, shading, kind, 2, points + 1, colors + 1);
            // Plain shading is left out of the check for null colours.
            if (shading != plain) call(canvas, shading, kind, 3, points, nullptr);
        });
        EXPECT_TRUE(is_blank(canvas));
    });
}

TEST(BadRequests, NegativeCountsAndNullArraysDoNotReachTheHost) {
    for_every_action([](Canvas& canvas, Shading shading, Point_Kind kind) {
        // A state that hands strips to the host, so an empty list of requests shows that these
        // were stopped before that.
        enter(canvas, host_pattern);
        Host_Spy host;
        convert(corners, kind, [&]<typename Point>(const Point* points) {
            call(canvas, shading, kind, -1, points, colors);
            call<Point>(canvas, shading, kind, 3, nullptr, colors);
            if (shading != plain) call(canvas, shading, kind, 3, points, nullptr);
        });
        EXPECT_EQ(host.requests.size(), 0U);
    });
}

TEST(BadRequests, AClipRectangleIsCutToTheBuffer) {
    for_every_action([](Canvas& canvas, Shading shading, Point_Kind kind) {
        const Strip strip{shading, {{-20, -9, 0}, {30, 2, 0}, {3, 40, 0}}, greys};
        const auto drawn_within = [&](const KT_Int_Rectangle& clip) {
            canvas.fill(0);
            canvas.window().clip_rect = clip;
            draw(canvas, kind, strip);
            return canvas.picture();
        };
        // The whole buffer, with both ends included: columns 0 to 8 and rows 0 to 7. The strip
        // reaches beyond it on every side.
        const Picture expected = drawn_within({0, 8, 0, 7});
        EXPECT_EQ(drawn_within({-50, 50, -50, 50}), expected);
        // The width of this rectangle does not fit an int, so subtracting its sides would
        // overflow.
        EXPECT_EQ(drawn_within({INT_MIN, INT_MAX, INT_MIN, INT_MAX}), expected);
        // An inside-out rectangle. The DC and DCI slots may draw here, so for them only the
        // sanitizers judge.
        drawn_within({5, 2, 6, 1});
        EXPECT_TRUE(is_blank(canvas) || kind == as_dc || kind == as_dci);
    });
}

TEST(BadRequests, TheBlendingFillKeepsToTheRowsOfTheWindow) {
    Canvas canvas(rgb_blend, 8, 3);
    // The slanted side runs along x + y = 5 and is not filled itself, so rows 2, 1 and 0 get 3, 4
    // and 5 pixels, and the picture lists the highest row first. Rows below 0 and above 2 must not
    // be written.
    draw(canvas, as_dci, {plain, {{0, -2, 0}, {7, -2, 0}, {0, 5, 0}}, {0x80FFFFFF}});
    EXPECT_EQ(canvas.picture({{0xFF808080, 'x'}}), (Picture{"xxx.....", "xxxx....", "xxxxx..."}));
}

// Nothing is asserted here about the pictures. The requests must return, and `for_every_action`
// then checks that the renderer still draws correctly.
TEST(BadRequests, WildNumbersDoNoHarm) {
    Random random(1);
    for_every_action([&](Canvas& canvas, Shading shading, Point_Kind kind) {
        const auto extreme = [&] {
            constexpr int values[] = {INT_MIN, INT_MAX, -65536, 65536, -32768, 32767, -1, 3, 9};
            return values[random.between(0, 8)];
        };
        for (int i = 0; i < 12; ++i) {
            enter(canvas, i % 3 == 0 ? patterned : i % 3 == 1 ? edges_only : usual);
            canvas.face().depth_bias = extreme();
            canvas.misc().pattern_origin_x = extreme();
            canvas.misc().pattern_origin_y = extreme();
            Strip strip{shading, corners, greys};
            // About a third of the points stay good, so wild and ordinary corners meet in one
            // triangle.
            for (KT_DCI_Point& point : strip.points)
                if (!random.one_in(3)) point = {extreme(), extreme(), extreme()};
            draw(canvas, kind, strip);
        }
        convert(corners, kind, [&]<typename Point>(const Point* good) {
            using Limits = std::numeric_limits<decltype(Point::x)>;
            // For integer points the first two are 0, since an int has neither NaN nor infinity;
            // only the lowest value is extreme there.
            for (const auto bad : {Limits::quiet_NaN(), Limits::infinity(), Limits::lowest()}) {
                for (const Point& point : {Point{bad, 1, 1}, Point{1, bad, bad}}) {
                    const Point points[] = {good[1], point, good[2]};
                    call(canvas, shading, kind, 3, points, colors);
                }
            }
        });
    });
}

TEST(BadRequests, DepthsWrap) {
    for (const Path& path : all_paths) {
        // Only the low 16 bits reach the depth buffer: 65543 and -65529 both leave 7.
        for (const int z : {65536 + 7, 7 - 65536}) {
            Canvas canvas(rgb_z, 8, 8);
            path.draw(canvas, {plain, {{0, 0, z}, {7, 0, z}, {0, 7, z}}, greys});
            EXPECT_EQ(canvas.depth(1, 1), 7U) << path.name;
        }
    }
}

TEST(BadRequests, AMissingBufferDrawsNothing) {
    for (const Variant& variant : all_variants) {
        for (const bool lacks_depth : {false, true}) {
            if (lacks_depth && !variant.depth) continue;
            Canvas canvas(variant, 4, 4);
            // `create` copies the old function before it is replaced; calling through the canvas
            // would make the new one call itself.
            canvas.create_image = [&, create = canvas.create_image](int width, int height,
                                                                    KT_Image_Format format) {
                const KT_Shared_Image image = create(width, height, format);
                // With `lacks_depth` the depth image comes back empty, otherwise the colour image
                // does.
                return (format == KT_Image_Format::depth16) == lacks_depth ? KT_Shared_Image()
                                                                           : image;
            };
            // The canvas began at 4 by 4, so this asks for new buffers through the function above,
            // in the size that `is_blank` expects.
            with_tiling(canvas).establish({9, 8, variant.depth, variant.mapped, variant.blending});
            canvas.state = canvas.rendition();
            for (const Shading shading : all_shadings)
                for (const Point_Kind kind : all_point_kinds)
                    draw(canvas, kind, {shading, corners, greys});
            EXPECT_TRUE(is_blank(canvas)) << variant;
        }
    }
}

} // namespace
} // namespace testing_support
