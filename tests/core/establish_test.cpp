// Establish: the slots that each variant binds, and the buffers that it keeps, adopts or replaces.
#include "tests/core/bare_host.h"

#include <functional>
#include <set>

namespace testing_support {
namespace {

using Format = KT_Image_Format;
using Slots = std::set<std::size_t>;

// Every variant binds the 28 slots of the first list. Depth adds six, tiling seven, and slot 64 is
// missing only where a variant is both mapped and has depth. An untiled mapped variant with depth
// therefore binds 28 + 6 = 34 slots, and a tiled one with neither binds 28 + 1 + 7 = 36.
Slots expected_slots(const Variant& variant, bool tiling) {
    Slots slots{12, 13, 14, 15, 17, 18, 19, 20, 22, 23, 24,  25,  39,  40,
                44, 45, 49, 50, 74, 75, 76, 77, 89, 99, 103, 113, 116, 117};
    if (variant.depth) slots.insert({32, 33, 34, 35, 109, 115});
    if (!variant.depth || !variant.mapped) slots.insert(64);
    if (tiling) slots.insert({16, 21, 26, 36, 41, 46, 51});
    return slots;
}

// Writes the variant straight into the renderer's current options and then establishes. A depth of
// -1 asks for no depth buffer, and any colour system other than KT_DIRECT_RGB counts as mapped, so
// 0 will do.
void establish(KT_Renderer_Data& renderer, const Variant& variant, bool tiling) {
    KT_Renderer_Options& options = renderer.current_renderer_options;
    options.set_buffer_depth(variant.depth ? 1 : -1);
    options.set_color_system(variant.mapped ? 0 : KT_DIRECT_RGB);
    options.set_alpha_blending(variant.blending);
    options.set_window_size({2, 2});
    renderer.current_option_table.find("Enable Tiling")->set(KT_Option_Value(tiling));
    EXPECT_EQ(renderer.establish(), 0);
}

// The slots that the renderer has bound. All others must hold the host's own entries.
Slots bound_slots(const KT_Renderer_Data& renderer, const Bare_Host& host) {
    const auto fields = [](const Renderer_Action& action) {
        return std::tuple(action.object, action.function, action.extra, action.enabled);
    };
    Slots slots;
    for (std::size_t number = 0; number < slot::count; ++number) {
        const Renderer_Action& action = renderer.action_table[number];
        // An entry with the host's function must carry the host's extra as well, or the renderer
        // has given back only half of it.
        if (action.function == host.action_table[number].function) {
            EXPECT_EQ(action.extra, host.action_table[number].extra) << number;
        } else {
            slots.insert(number);
            // The action's own function stands on both sides, because all that is known of it is
            // that it is not the host's. What the comparison really checks is that the object is
            // this renderer, the extra is null and the entry is enabled.
            EXPECT_TRUE(fields(action) == fields({&renderer, action.function, nullptr, 1}))
                << number;
        }
    }
    return slots;
}

TEST(Establish, BindsTheSlotsOfItsVariantAndGivesBackThoseOfTheOneBefore) {
    const Bare_Host host;
    for (const Variant& first : all_variants)
        for (const Variant& second : all_variants) {
            SCOPED_TRACE(testing::Message() << first << " then " << second);
            const auto renderer = host.create_renderer();
            // Tiling is on for the first variant and off for the second, so even a pair of equal
            // variants has seven slots to give back.
            establish(*renderer.get(), first, true);
            EXPECT_EQ(bound_slots(*renderer, host), expected_slots(first, true));
            // The second round establishes what is already established. It must neither lose a
            // binding nor take one of the renderer's own actions for an entry of the host.
            for (int again = 0; again < 2; ++again) {
                establish(*renderer.get(), second, false);
                EXPECT_EQ(bound_slots(*renderer, host), expected_slots(second, false));
            }
        }
}

TEST(Establish, GivesBackAnEntryThatTheHostPlacedBetweenTwoEstablishes) {
    const Bare_Host host;
    const auto renderer = host.create_renderer();
    Renderer_Action& marker = renderer.get()->action_table[slot::draw_2di_polymarker.number];
    // By expected_slots, rgb_z binds just one slot more than mapped_z when neither tiles. The test
    // relies on the marker's slot being that one: the host's under mapped_z, the renderer's under
    // rgb_z.
    establish(*renderer.get(), mapped_z, false);
    // The entry's own address is a value that the host's table did not hold before. It comes back
    // only if the renderer saves an entry when it takes the slot, not once at its first establish.
    marker.extra = &marker;
    establish(*renderer.get(), rgb_z, false);
    establish(*renderer.get(), mapped_z, false);
    EXPECT_EQ(marker.extra, &marker);
}

// Its template may have been established by this driver, in any variant.
TEST(Establish, LeavesNoActionOfItsTemplateInAnySlot) {
    for (const Variant& first : all_variants) {
        Canvas maker(first, 4, 4);
        maker.set_option("Enable Tiling", true);
        maker.establish();
        for (const Variant& second : all_variants) {
            SCOPED_TRACE(testing::Message() << first << " then " << second);
            // The copy without a template is the reference. An action that the other copy had
            // inherited from the maker would show as a different function in some slot.
            const Canvas blank_copy(second, 4, 4);
            const Canvas copy(second, 4, 4, {}, module_path, &maker.data());
            for (std::size_t number = 0; number < slot::count; ++number)
                EXPECT_EQ(copy.data().action_table[number].function,
                          blank_copy.data().action_table[number].function)
                    << number;
        }
    }
}

TEST(Establish, HandsTheHostWhatItsVariantDoesNotDrawWhateverItsTemplate) {
    const KT_DCI_Point points[] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    const KT_Parameter parameters[3] = {};
    const struct {
        Variant variant;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {mapped_z, [&](Canvas& c) { c.draw(slot::draw_2di_polymarker, 1, points); }},
        {rgb,
         [&](Canvas& c) {
             c.draw(slot::draw_dci_textured_polytriangle, 3, points, nullptr, parameters, 1,
                    nullptr, nullptr);
         }},
    };
    // Each case's variant differs from rgb_z in one respect, its colours or its depth, and the
    // case draws through a slot that this difference leaves to the host.
    const Canvas maker(rgb_z, 4, 4);
    for (const auto& [variant, draw] : cases) {
        SCOPED_TRACE(variant);
        Canvas blank_copy(variant, 4, 4), copy(variant, 4, 4, {}, module_path, &maker.data());
        // A colour index other than 0 makes the drawing visible in a mapped buffer, which the
        // count of nonzero pixels below needs.
        blank_copy.colors().color_index = 7;
        copy.colors().color_index = 7;
        draw(blank_copy);
        draw(copy);
        // Without this check two blank pictures would pass as equal.
        EXPECT_GT(std::ranges::count_if(blank_copy.snapshot().colors, std::identity{}), 0);
        EXPECT_EQ(copy.snapshot(), blank_copy.snapshot());
    }
}

TEST(Establish, LeavesImagesOfTheOtherColourSystemToTheHost) {
    for (const Variant& variant : all_variants) {
        Canvas canvas(variant, 1, 1);
        const KT_DCI_Point corner{};
        const KT_RGB32 color{};
        const std::uint8_t index = 0;
        Host_Spy host;
        // Both kinds of image go to every variant, and exactly one of them must reach the host:
        // the one whose pixels are not of the buffer's kind.
        canvas.draw(slot::draw_dci_rgb32_image, &corner, &corner, 4, &color, 0, nullptr);
        canvas.draw(slot::draw_dci_index8_image, &corner, &corner, 1, &index);
        // This has to stop the test on failure, since the next line reads the first request.
        ASSERT_EQ(host.requests.size(), 1) << variant;
        EXPECT_EQ(host.requests[0].slot, variant.mapped ? slot::draw_dci_rgb32_image.number
                                                        : slot::draw_dci_index8_image.number);
    }
}

TEST(Establish, KeepsABufferWhileItsSizeAndFormatFit) {
    using Formats = std::vector<Format>;
    // Each row lists the images that its establish has to create, given the buffers left by the
    // row before. The last row needs both: the colour buffer was index8, and the row before had
    // dropped the depth buffer by asking for depth 0.
    const struct {
        KT_Int_XY size;
        int color_system, buffer_depth;
        Formats created;
    } steps[] = {
        {{4, 4}, 1, 24, {}},
        {{5, 4}, 1, 16, {Format::rgb32, Format::depth16}},
        {{5, 3}, 1, 16, {Format::rgb32, Format::depth16}},
        {{5, 3}, 2, 16, {Format::index8}}, // every colour system but 1 is mapped
        {{5, 3}, 0, 0, {}},
        {{5, 3}, 1, 16, {Format::rgb32, Format::depth16}},
    };
    Canvas canvas(rgb_z, 4, 4);
    Formats created;
    // The initialiser of `create` is evaluated before the assignment, so the wrapper calls the
    // original function and not itself.
    canvas.create_image = [&, create = canvas.create_image](int width, int height, Format format) {
        created.push_back(format);
        return create(width, height, format);
    };
    KT_Renderer_Options& options = canvas.data().requested_renderer_options;
    for (const auto& step : steps) {
        // The loop takes the rows by reference, so the difference of the addresses is the row's
        // index.
        SCOPED_TRACE(&step - steps);
        created.clear();
        options.set_window_size(step.size);
        options.set_color_system(step.color_system);
        options.set_buffer_depth(step.buffer_depth);
        canvas.establish();
        EXPECT_EQ(created, step.created);
        EXPECT_EQ(option<void*>(canvas.data().current_option_table, "Color Buffer"),
                  canvas.color_buffer.get());
        // With depth on, the canvas and the renderer each hold the buffer. With depth 0 the
        // renderer must let go, which leaves the canvas's reference alone.
        EXPECT_EQ(canvas.depth_buffer->reference_count, step.buffer_depth ? 2 : 1);
    }
}

TEST(Establish, DrawsIntoAClientsImageThatFits) {
    Canvas canvas(rgb, 2, 1);
    // The client's image becomes the canvas's color_buffer as well as the value of the option.
    canvas.color_buffer = KT_Shared_Image(2, 1, Format::rgb32, 12);
    canvas.set_option("Color Buffer", static_cast<void*>(canvas.color_buffer.get()));
    canvas.establish();
    plot(canvas, {1, 0, 0});
    EXPECT_EQ(canvas.picture(), Picture{".#"});
}

TEST(Establish, AReplacedClientImageMayBeFreed) {
    Canvas canvas(rgb, 2, 1);
    // One pixel cannot hold a window of two, so the first establish has to put another buffer in
    // its place.
    KT_Shared_Image too_small = standin::make_image(1, 1, Format::rgb32);
    canvas.set_option("Color Buffer", static_cast<void*>(too_small.get()));
    canvas.establish();
    plot(canvas, {1, 0, 0});

    // This drops the test's hold on the image before the second establish, which therefore must
    // not look at the old pointer again. The pixel plotted above also has to survive, so the
    // replacement is kept.
    too_small = {};
    canvas.establish();
    EXPECT_EQ(canvas.picture(), Picture{".#"});
}

TEST(Establish, NamesTheBufferThatItKeepsAfterAFailedResizeOrANullOffer) {
    Canvas canvas(rgb, 2, 1);
    const auto named_after_establish = [&] {
        canvas.establish({.width = 2, .height = 1, .depth = false});
        return option<void*>(canvas.data().current_option_table, "Color Buffer");
    };
    // This function stays in place to the end of the test. The later calls of
    // named_after_establish can succeed only by keeping the old buffer, since any attempt to
    // create one throws.
    canvas.create_image = [](auto...) -> KT_Shared_Image { throw std::bad_alloc(); };
    // A width of 3 does not fit the buffer of 2 x 1, so this establish has to ask for a new one.
    EXPECT_THROW(canvas.establish({3, 1}), std::bad_alloc);
    EXPECT_EQ(named_after_establish(), canvas.color_buffer.get());

    canvas.set_option<void*>("Color Buffer", nullptr);
    EXPECT_EQ(named_after_establish(), canvas.color_buffer.get());
}

TEST(Establish, LocalCoordinatesIgnoreTheWindowsOrigin) {
    Canvas canvas(rgb, 3, 1, {1, 0});
    canvas.data().requested_renderer_options.set_local_coordinates(true);
    canvas.establish();
    // The window begins at x = 1. Read as a local coordinate, x = 1 is the middle column; with the
    // origin subtracted it would be column 0 and the picture "#..".
    plot(canvas, {1, 0, 0});
    EXPECT_EQ(canvas.picture(), Picture{".#."});
}

} // namespace
} // namespace testing_support
