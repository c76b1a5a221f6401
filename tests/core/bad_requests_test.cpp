// Requests outside the contract draw their part inside the buffer, or nothing.
#include "tests/core/helpers.h"

#include <climits>
#include <functional>

namespace testing_support {
namespace {

using Format = KT_Image_Format;

constexpr std::uint32_t ink = 0xFF000001;
// A clip rectangle that excludes nothing, so that the bounds of the buffer alone can stop a pixel.
constexpr KT_Int_Rectangle everywhere{INT_MIN, INT_MAX, INT_MIN, INT_MAX};

// The actions that take a rectangle and draw. Their source is 4 x 4 pixels.
void draw_rectangles(Canvas& canvas, const KT_DCI_Point& start, const KT_DCI_Point& end) {
    // The source has 4 pixels a row whatever the corners say, so a rectangle taken at its word
    // could also read outside the source.
    draw_image(canvas, start, end, 4, Values(16, ink));
    const std::vector<std::uint16_t> depths(16, 5);
    // A row is 8 bytes: 4 depths of 2 bytes.
    canvas.draw(slot::draw_dci_depth_image, &start, &end, 8, depths.data());
}

void read_back(Canvas& canvas, const KT_DCI_Point& start, const KT_DCI_Point& end) {
    // The images are thrown away. What counts is that reading neither fails nor changes the
    // buffers, which the caller checks with a snapshot.
    for (const auto slot : {slot::get_dci_color_image, slot::get_dci_depth_image}) {
        const Format format = Format::native;
        KT_Shared_Image out;
        canvas.draw(slot, &start, &end, &format, &out);
    }
}

TEST(Bad_Requests, NothingOutsideTheBufferIsTouched) {
    // The canvas below covers x from 10 to 13 and y from 20 to 22. The first four points miss it
    // by one pixel on each side, and the others use the ends of the int range, where a careless
    // subtraction of the origin would overflow.
    const std::vector<KT_DCI_Point> outside{
        {9, 20, 0},       {14, 20, 0},      {10, 19, 0},           {10, 23, 0},
        {INT_MIN, 20, 0}, {10, INT_MIN, 0}, {INT_MAX, INT_MAX, 0},
    };
    for (const Variant& variant : all_variants)
        for (const unsigned states : {plain, masked}) {
            Canvas canvas(variant, 4, 3, {10, 20});
            enter(canvas, states);
            canvas.colors().color_index = 1;
            // Without this the clip rectangle could reject the points first, and the test would
            // say nothing about the bounds of the buffer.
            canvas.window().clip_rect = everywhere;
            const Snapshot before = canvas.snapshot();
            mark(canvas, outside);
            for (const KT_DCI_Point& point : outside) {
                plot(canvas, point, ink);
                draw_rectangles(canvas, point, point);
                read_back(canvas, point, point);
            }
            // From 12 to 11 the width is 11 - 12 + 1 = 0, and on the next line it is -1.
            draw_rectangles(canvas, {12, 21, 0}, {11, 21, 0}); // no columns
            draw_rectangles(canvas, {12, 21, 0}, {10, 21, 0});
            // Width and height are both -1 here, so their product is a harmless looking 1. Each
            // has to be checked by itself.
            read_back(canvas, {12, 20, 0}, {10, 22, 0});
            // This rectangle contains the canvas, but its width of 2^32 does not fit an int.
            read_back(canvas, {INT_MIN, INT_MAX, 0}, {INT_MAX, INT_MIN, 0});
            canvas.draw(slot::clear_z_buffer);
            EXPECT_EQ(canvas.snapshot(), before) << variant;
        }
}

TEST(Bad_Requests, AnImageThatSticksOutDrawsItsVisiblePartInPlace) {
    const std::uint16_t depths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The image is 3 x 3 around the single pixel of the canvas at (10, 20), so the middle value,
    // 5, must land there. A clip that restarted at the first value would give 1. The pixel is one
    // row of three below the start, and 100 is a third of the end's 300.
    const KT_DCI_Point start{9, 21, 0}, end{11, 19, 300};
    for (const Variant& variant : {rgb_z, mapped_z}) {
        Canvas canvas(variant, 1, 1, {10, 20});
        draw_image(canvas, start, end, 3, {std::begin(depths), std::end(depths)});
        EXPECT_EQ(canvas.snapshot(), (Snapshot{{5}, {100}}));
        // The same values now serve as depths, with rows of 3 x 2 = 6 bytes.
        canvas.draw(slot::draw_dci_depth_image, &start, &end, 6, depths);
        EXPECT_EQ(canvas.depth(0, 0), 5);
    }
}

TEST(Bad_Requests, NullArraysAndNegativeCountsDrawNothing) {
    const KT_DCI_Point point{};
    const KT_Point float_point{};
    const Format format = Format::native;
    for (const Variant& variant : all_variants) {
        Canvas canvas(variant, 1, 1);
        canvas.colors().color_index = 1;
        const Snapshot before = canvas.snapshot();
        canvas.draw(slot::draw_dci_pixel, nullptr, nullptr);
        for (const bool left_to_host : {false, true}) {
            // A pattern above Face_Record::user is one that the standard functions simplify, so
            // both the renderer's own path and the one to the host are tried.
            canvas.face().pattern = left_to_host ? Face_Record::user + 1 : Face_Record::solid;
            canvas.state.unique().marker.unique().symbol = left_to_host;
            Host_Spy host;
            for (const int count : {3, 5, -1}) {
                // Each case breaks one rule: a positive count comes with a null array, and the
                // negative count with a valid point.
                const KT_DCI_Point* points = count < 0 ? &point : nullptr;
                canvas.draw(slot::draw_2d_polygon, count, points ? &float_point : nullptr, nullptr);
                canvas.draw(slot::draw_dci_polygon, count, points, nullptr);
                if (variant != mapped_z) // where the slot is the host's own
                    canvas.draw(slot::draw_2di_polymarker, count, points);
            }
            // Drawing nothing is not enough. The bad request must be dropped before it reaches a
            // standard function.
            EXPECT_EQ(host.requests.size(), 0) << variant;
        }
        // The corners name the one pixel of the canvas, so the null pointer alone can keep these
        // from acting.
        canvas.draw(slot::draw_dci_rgb32_image, &point, &point, 4, nullptr, 0, nullptr);
        canvas.draw(slot::draw_dci_index8_image, &point, &point, 1, nullptr);
        canvas.draw(slot::draw_dci_depth_image, &point, &point, 2, nullptr);
        canvas.draw(slot::get_dci_color_image, &point, &point, &format, nullptr);
        EXPECT_EQ(canvas.snapshot(), before) << variant;
    }
}

TEST(Bad_Requests, DepthsBeyondSixteenBitsAreStoredWrapped) {
    Canvas canvas(rgb_z, 2, 1);
    plot(canvas, {0, 0, -2});
    draw_image(canvas, {1, 0, INT_MIN + 7}, {1, 0, INT_MAX}, 1, {ink});
    // The low 16 bits are kept: -2 is 0xFFFFFFFE and leaves 0xFFFE, while INT_MIN + 7 is
    // 0x80000007 and leaves 7. The image's end at INT_MAX also makes the difference of its depths
    // too large for an int.
    EXPECT_EQ(canvas.snapshot().depths, (Values{0xFFFE, 7}));
}

TEST(Bad_Requests, ARendererThatWasRefusedABufferDrawsNothingUntilItGetsOne) {
    for (const Variant& variant : {rgb_blend_z, mapped_z})
        for (const bool refuse_depth : {false, true}) {
            SCOPED_TRACE(testing::Message() << variant << " without depth: " << refuse_depth);
            Canvas canvas(variant, 4, 4);
            const auto create = canvas.create_image;
            canvas.create_image = [&](int width, int height, Format format) {
                // With refuse_depth false this refuses the colour image, and with true the depth
                // image; the other one is still created.
                const bool refused = (format == Format::depth16) == refuse_depth;
                return refused ? KT_Shared_Image() : create(width, height, format);
            };
            // The size grows from 4 x 4 to 5 x 5, so the old buffers no longer fit and new ones
            // are asked for.
            canvas.establish({5, 5, true, variant.mapped, variant.blending});
            canvas.colors().color_index = 1;
            canvas.fill(0, 100);
            const Snapshot before = canvas.snapshot();
            plot(canvas, {});
            mark(canvas, {{}});
            draw_rectangles(canvas, {0, 3, 0}, {3, 0, 0});
            read_back(canvas, {0, 3, 0}, {3, 0, 0});
            canvas.draw(slot::draw_window);
            canvas.draw(slot::clear_z_buffer);
            EXPECT_EQ(canvas.snapshot(), before);

            canvas.create_image = create;
            canvas.establish();
            canvas.fill(0);
            // This pixel lies outside the first 4 x 4 canvas, so finding it drawn shows that the
            // larger buffer is in use.
            plot(canvas, {4, 4, 0});
            EXPECT_NE(canvas.pixel(4, 4), 0);
        }
}

// Its mask would be as large as the window, which here is too large for any.
TEST(Bad_Requests, ARendererWithoutBuffersAsksTheHostForNothingEvenWithAMask) {
    const KT_DCI_Point points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const KT_RGB32 colors[3] = {};
    const std::function<void(Canvas&)> requests[] = {
        [&](Canvas& c) { plot(c, points[0]); },
        [&](Canvas& c) { mark(c, {points[0]}); },
        [&](Canvas& c) { c.draw(slot::draw_dci_polyline, 2, points); },
        [&](Canvas& c) { c.draw(slot::draw_dci_gouraud_polyline, 2, points, colors); },
        [&](Canvas& c) { c.draw(slot::draw_dci_polytriangle, 3, points); },
        [&](Canvas& c) { draw_image(c, points[2], points[0], 4, Values(4, ink)); },
    };
    for (const Variant& variant : {rgb, rgb_z}) {
        Canvas canvas(variant, 1, 1);
        canvas.mask_all_but({0, 0, 0, 0});
        canvas.create_image = [](auto...) { return KT_Shared_Image(); };
        // The window is 1 x INT_MAX, and creating an image fails for any size.
        canvas.establish({1, INT_MAX, variant.depth});
        // Starts watching after establish, so the calls made there are not counted. standard_draw
        // returns the raised count, which is not zero and so also takes the request over.
        struct : standin::Observer {
            bool standard_draw(const standin::Standard_Request&) override { return ++calls; }
            void host_call(std::string_view) override { ++calls; }
            int calls = 0;
        } host;
        for (const auto& request : requests) {
            EXPECT_NO_THROW(request(canvas)) << variant << ", request " << &request - requests;
            // The count is not reset between requests, so after a failure the first request
            // reported is the one to look at.
            EXPECT_EQ(host.calls, 0) << variant << ", request " << &request - requests;
        }
    }
}

} // namespace
} // namespace testing_support
