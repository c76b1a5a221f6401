// The stand-in as a host: its loader, heap, options, tables and standard drawing.
#include "tests/support/canvas.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace testing_support;

// Grants the first `allowed` requests and refuses the rest: with 2, the answers are true, true,
// false. It is never handed to anything, as an observer takes effect by being alive.
struct Failing_Heap : standin::Observer {
    explicit Failing_Heap(int allowed) : remaining(allowed) {}
    bool allow_allocation(std::size_t) noexcept override { return remaining-- > 0; }

    int remaining;
};

// Catches only std::runtime_error, so another kind of exception fails the test instead of passing
// for a message. On success the renderer is destroyed before the return.
std::string load_error(const std::filesystem::path& module) {
    try {
        const standin::Loaded_Renderer renderer(module, {});
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "loaded";
}

TEST(Loader, SaysWhatIsWrongWithAModule) {
#ifdef _WIN32
    const char* const not_a_driver = "korvel10.dll";
#else
    const char* const not_a_driver = "libkorvel10.so";
#endif
    // A library that does load, taken from the module's own directory, so the error must come from
    // the lookup of the entry point and not from loading.
    const std::filesystem::path library =
        std::filesystem::path(module_path).replace_filename(not_a_driver);
    EXPECT_EQ(load_error(library), library.string() + " does not export KD_Renderer");
    EXPECT_TRUE(load_error("missing.kdi").starts_with("cannot load missing.kdi: "));

    // Refuses just the requests at least as large as the renderer's data, so smaller ones still
    // succeed. It is created after the checks above because it affects every load until the test
    // ends.
    struct No_Room_For_A_Renderer : standin::Observer {
        bool allow_allocation(std::size_t size) noexcept override {
            return size < sizeof(KT_Renderer_Data);
        }
    } const heap;
    EXPECT_EQ(load_error(module_path), std::string(module_path) + " gave no renderer");
}

TEST(Heap, AFailedAllocationThrowsAndLeaksNothing) {
    const KT_Point dart[] = {{0, 0, 0}, {4, 2, 0}, {0, 4, 0}, {2, 2, 0}};
    const long before = standin::live_allocations();
    int failures = 0;
    // Each round builds the same objects from nothing with one more allocation allowed than the
    // last, so the failure moves through every allocation in turn until a round completes.
    for (bool done = false; !done;) {
        try {
            // Declared first in the block, so it is destroyed last. All the other objects are gone
            // too by the time the allocations are counted below.
            const Failing_Heap heap(failures);
            KT_Rendition rendition;
            Window_Record& window = rendition.unique().window.unique();
            window.extent.xmin = -1;
            window.complex_clip = KT_Contour_Set(4, dart, false);
            window.transform.allocate(KT_Precision::single, true);
            window.transform->validate_adjoint();
            Frame_Buffer_Mask mask;
            mask.establish_configuration(8, 8, 0, 0);
            mask.clear_and_rasterize_mask(rendition.shifted_complex_clip());
            rendition.unique().color.unique().material = standin::make_material({mask.mask_image});
            done = true;
        } catch (const std::bad_alloc&) {
            ++failures;
        }
        ASSERT_EQ(standin::live_allocations(), before) << failures;
    }
    // Without this, a heap that ignored the observer would finish in the first round and pass.
    EXPECT_GT(failures, 10);
}

TEST(Images, AreCopiedOnWriteAndMayBeEmptyButNotVast) {
    // Rows are 7 bytes apart although three 16-bit pixels need only 6. `rows` starts at the bottom
    // and `rows_top_down` at the top, both over the same memory, so with two rows the bottom one
    // begins 7 bytes after the top one.
    const KT_Shared_Image image(3, 2, KT_Image_Format::depth16, 7);
    EXPECT_EQ(image->rows[0], image->rows_top_down[0] + 7);
    image->rows[0][5] = 9;
    KT_Shared_Image copy = image;
    // The copy needs row pointers into its own memory. If they still pointed into the original,
    // this increment would change the original's 9.
    ++copy.unique().rows[0][5];
    EXPECT_EQ(image->rows[0][5], 9);
    EXPECT_EQ(copy->rows_top_down[1][5], 10);

    EXPECT_EQ(standin::make_image(-4, 2, KT_Image_Format::rgb32)->width, 0);
    EXPECT_EQ(standin::make_image(INT_MAX, 0, KT_Image_Format::rgb32)->height, 0);
    // Four bytes for each pixel come to nearly 2^64, which must end in bad_alloc and not in a
    // small block from a size that overflowed.
    EXPECT_THROW(standin::make_image(INT_MAX, INT_MAX, KT_Image_Format::rgb32), std::bad_alloc);
}

TEST(Options, WhatTheRendererWroteStaysUntilALaterRequest) {
    Canvas canvas(rgb_z, 4, 4);
    KT_Renderer_Data& data = canvas.data();
    const auto current_margin = [&] {
        data.update_current_options();
        return *static_cast<int*>(data.current_option_table.find("Margin")->value->datum);
    };
    // Created before the other values but set last. It has to win in the end, so what counts is
    // when a value is set and not when it was made.
    const KT_Option_Value made_early(3);
    canvas.set_option("Margin", 1);
    EXPECT_EQ(current_margin(), 1);
    // Writes past the request, as a renderer does. The next update must keep the 2, because
    // nothing was requested since.
    data.current_option_table.find("Margin")->set(KT_Option_Value(2));
    EXPECT_EQ(current_margin(), 2);
    data.requested_option_table.find("Margin")->set(made_early);
    EXPECT_EQ(current_margin(), 3);
}

TEST(Tables, GreyPatternsFollowTheDitherMatrix) {
    const int first_rows[] = {0, 32, 8, 40, 2, 34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26};
    // Each threshold sits in the middle of its step of 1024: 0 gives 512 and 32 gives 33280.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SHARED.dither_matrix[i], first_rows[i] * 1024 + 512);
    for (int pattern = 0; pattern <= Face_Record::solid; ++pattern) {
        int filled = 0;
        for (int i = 0; i < 64; ++i) {
            // A clear bit fills its cell, and the lowest bit comes first, unlike in a mask.
            const bool fills = !(KORVEL.pattern_table[pattern][i / 8] >> i % 8 & 1);
            // Because of the half step, pattern p fills exactly the cells ranked below p: pattern
            // 1 takes 512 and leaves 1536.
            ASSERT_EQ(fills, SHARED.dither_matrix[i] < pattern * 1024);
            filled += fills;
        }
        EXPECT_EQ(filled, pattern);
    }
}

TEST(Standard_Drawing, DrawsWhatTheDriverPassesBackInItsSimplestForm) {
    const KT_DCI_Point points[] = {{1, 1, 5}, {14, 3, 5}, {4, 7, 5}};
    const KT_RGB32 colors[] = {argb(0xFFFF0000), argb(0xFF00FF00), argb(0xFF0000FF)};
    const KT_Parameter parameters[3] = {};
    for (const Variant& variant : all_variants) {
        SCOPED_TRACE(variant);
        Canvas exotic(variant, 16, 8);
        // Pattern, texture, line weight and line pattern are all things that the simplest form
        // drops, so this canvas must match the plain one below in colour and in depth.
        exotic.face().pattern = Face_Record::user + 1;
        exotic.draw(slot::draw_dci_textured_polytriangle, 3, points, colors, parameters, 1, nullptr,
                    nullptr);
        exotic.line().weight = 3;
        exotic.line().pattern = 1;
        exotic.draw(slot::draw_2di_gouraud_polyline, 3, points, colors);

        Canvas simple(variant, 16, 8);
        simple.draw(slot::draw_dci_gouraud_polytriangle, 3, points, colors);
        simple.draw(slot::draw_2di_gouraud_polyline, 3, points, colors);
        // Guards against two blank canvases comparing equal.
        EXPECT_NE(simple.pixel(5, 4), 0U);
        EXPECT_EQ(exotic.snapshot(), simple.snapshot());
    }
}

TEST(Standard_Drawing, StopsAtARendererThatPassesEverythingBack) {
    struct Counter : standin::Observer {
        // Leaves the first nine requests to the host and takes over from the tenth, so that an
        // endless exchange ends in a wrong count and not in a stack overflow.
        bool standard_draw(const standin::Standard_Request&) override { return ++requests > 9; }
        int requests = 0;
    } counter;
    const KT_DCI_Point points[] = {{0, 0, 0}, {3, 3, 0}};
    Canvas canvas(rgb, 4, 4);
    canvas.line().weight = 2;
    canvas.data().set_standard_actions(true);
    canvas.draw(slot::draw_dci_polyline, 2, points);
    EXPECT_EQ(counter.requests, 1);

    // Replaces the action with one that passes every call straight back. The next draw adds two
    // requests, its own and the one from the host's simpler retry, and a third must not follow.
    canvas.data().action_table[slot::draw_dci_polyline.number] = slot::draw_dci_polyline.action(
        &canvas.data(), [](auto... arguments) { KD_Standard_Draw_DCI_Polyline(arguments...); });
    canvas.draw(slot::draw_dci_polyline, 2, points);
    EXPECT_EQ(counter.requests, 3);
}

TEST(Standard_Drawing, KeepsImagesMarkersAndWindowsInsideTheClipRectangle) {
    Canvas canvas(rgb, 6, 4, {10, 20});
    // The window covers x 10 to 15 and y 20 to 23. The rectangle reaches far past its right edge,
    // so what shows is x 11 to 15 and y 21 to 22.
    canvas.window().clip_rect = {11, 99, 21, 22};
    canvas.colors().window_color = argb(0xFF000001);
    canvas.colors().color = argb(0xFF000002);
    // Half of the cells are filled, so every other pixel of the window stays 0.
    canvas.face().pattern = 32;
    canvas.draw(slot::draw_window);

    // The top row and left column hold 9 and fall outside the rectangle, so a 9 that appears in
    // the picture betrays a clipping error.
    const std::uint8_t greys[] = {9, 9, 9, 9, 1, 2, 9, 2, 1};
    const KT_DCI_Point top_left{10, 23, 0}, bottom_right{12, 21, 0};
    canvas.draw(slot::draw_dci_index8_image, &top_left, &bottom_right, 3, greys);

    // Only the first marker may show. The second is inside the rectangle but past the last column,
    // the third is above the rectangle, and the fourth would overflow an int if anything were
    // subtracted from its x.
    const KT_DCI_Point markers[] = {{15, 22, 0}, {16, 22, 0}, {15, 23, 0}, {INT_MIN, 21, 0}};
    canvas.state.unique().marker.unique().symbol = 1;
    canvas.draw(slot::draw_2di_polymarker, 4, markers);

    EXPECT_EQ(canvas.picture(
                  {{0xFF000001, 'w'}, {0xFF000002, 'm'}, {0xFF111111, '1'}, {0xFF222222, '2'}}),
              (Canvas::Picture{"......", ".12.wm", ".21w.w", "......"}));
}

} // namespace
