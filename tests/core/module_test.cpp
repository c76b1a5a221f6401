// The module's export, and the renderer as the host first meets it.
#include "tests/core/bare_host.h"

#include <variant>

namespace testing_support {
namespace {

using Scope = KT_Option_Enum::Scope;

// Both tables are walked in step with the expected list, so order, name, scope and first value are
// checked together. The variant's alternative also names the type under which each datum is read:
// 0 is read as an int, false as a bool, nullptr as a pointer.
TEST(Module, RegistersItsOptionsInOrderOnBothTables) {
    using Default = std::variant<bool, int, std::array<int, 3>, void*>;
    const std::pair<KT_String, Default> expected[] = {
        {"Margin", 0},
        {"Color Buffer", nullptr},
        {"Depth Buffer", nullptr},
        {"Try MMX", true},
        {"Use Mask", false},
        {"Clip Phase", false},
        {"Enable Tiling", false},
        {"Merge Control Background Color", std::array{255, 255, 255}},
        {"Force Merge Control On", false},
        {"ZBuffer Write", nullptr},
        {"ZBuffer Test", nullptr},
        {"Mask Cache", nullptr},
        {"Supports Advanced Stelvo Rendering", true},
        {"Supports Antialiased Lines", false},
        {"Supports Gooch Shader", false},
        {"Supports Shadow Mapping Shader", false},
        {"Shadow Mapping Quality", 0},
        {"Max Active Lights", 2147483647},
        {"No TIV Image Support", true},
    };
    const Bare_Host host;
    const auto renderer = host.create_renderer();
    for (const auto* table : {&renderer->requested_option_table, &renderer->current_option_table}) {
        // The sizes must agree before the walk, since the iterator moves once for each expected
        // row and is not tested against the end.
        ASSERT_EQ(table->options.size(), std::size(expected));
        auto found = table->options.begin();
        for (const auto& [name, initial] : expected) {
            SCOPED_TRACE(name);
            // A wrong name ends the test here, because the cast below would read another option's
            // datum as the wrong type.
            ASSERT_EQ(found->name, name);
            EXPECT_EQ(found->scope, name == "Mask Cache" ? Scope::shared : Scope::renderer);
            const bool is_initial = std::visit(
                [&]<typename T>(const T& value) {
                    return *static_cast<const T*>(found->value->datum) == value;
                },
                initial);
            // Only in the current table do the two ZBuffer options start with something other than
            // null. "Depth Buffer" lacks the prefix and stays null in both.
            const bool holds_setter =
                table == &renderer->current_option_table && name.starts_with("ZBuffer");
            // Exactly one of the two must be true. "ZBuffer Test" gives true and false in the
            // requested table, and false and true in the current one.
            EXPECT_NE(is_initial, holds_setter);
            ++found;
        }
    }
}

TEST(Module, TakesAnyByteButZeroOfABoolOptionForTrue) {
    // This canvas keeps the default of no tiling, so its function in the preclipped slot is the
    // one that the other canvas must not have.
    const Canvas untiled(rgb, 1, 1);
    Canvas canvas(rgb, 1, 1);
    for (const char* name : {"Use Mask", "Enable Tiling", "Force Merge Control On"}) {
        canvas.set_option(name, true);
        // The datum is written as a raw byte because a bool cannot carry the value 2. It goes into
        // the requested table, so it takes effect only with establish() below.
        KT_Option_Value& value = canvas.data().requested_option_table.find(name)->value;
        *static_cast<std::uint8_t*>(value.unique().datum) = 2;
    }
    canvas.establish();
    EXPECT_TRUE(mask_cache_of(canvas));
    const auto preclipped = slot::draw_preclipped_polytriangle.number;
    EXPECT_NE(canvas.data().action_table[preclipped].function,
              untiled.data().action_table[preclipped].function);
    canvas.fill(0xFF00FF00);
    plot(canvas, {0, 0, 0}, 0xFFFF0000);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF000000U); // merged
}

TEST(Module, KeepsTheTemplatesMaskCacheOptionAndHoldsTheCache) {
    for (const auto table :
         {&KT_Renderer_Data::requested_option_table, &KT_Renderer_Data::current_option_table}) {
        Canvas maker(rgb, 1, 1);
        enter(maker, masked);
        // This holder keeps the cache alive for the comparison, and its own reference is already
        // in the count taken next.
        const KT_Holder<KT_Counted> cache = mask_cache_of(maker);
        const int holders = cache->reference_count;
        Bare_Host host;
        host.*table = maker.data().*table;
        // The renderer takes its options from the host's table, which now names the maker's cache.
        // It must keep that pointer and add a reference to it.
        const auto renderer = host.create_renderer();
        EXPECT_EQ(option<void*>(renderer.get()->*table, "Mask Cache"), cache.get());
        EXPECT_GT(cache->reference_count, holders);
    }
}

TEST(Module, AsksForDepthABackingStoreAndComplexClips) {
    const Bare_Host host;
    const auto renderer = host.create_renderer();
    // Nothing has been established or drawn yet, so these requests must stand as soon as the
    // renderer is created.
    EXPECT_EQ(renderer->requested_renderer_options.buffer_depth(), 16);
    EXPECT_TRUE(renderer->requested_renderer_options.backing_store());
    EXPECT_TRUE(renderer->requested_renderer_options.supports_complex_clip());
}

TEST(Module, AnswersWithItsOwnersOptionsAndIsNeverCopied) {
    const Bare_Host host;
    const auto renderer = host.create_renderer();
    // The host is declared first and so outlives the renderer that points to it. The checks below
    // compare addresses, so an equal copy of the options would not pass.
    renderer.get()->options_owner = &host;
    EXPECT_EQ(&renderer->get_renderer_options(), &host.current_renderer_options);
    EXPECT_EQ(&renderer.get()->get_renderer_options(), &host.current_renderer_options); // not const
    EXPECT_EQ(&renderer->get_option_table(), &host.current_option_table);
    EXPECT_EQ(renderer->clone(), nullptr);
}

TEST(Module, GivesNoRendererWhenTheHostHasNoMemory) {
    const Bare_Host host;
    // The observer comes after the host, so that only the creation of the renderer meets the
    // refusal. The failure must arrive as an empty result, not as an exception.
    struct : standin::Observer {
        bool allow_allocation(std::size_t) noexcept override { return false; }
    } no_memory;
    EXPECT_FALSE(host.create_renderer());
}

TEST(Module, ReleasesItsBuffersAndMasks) {
    // The canvas dies at the end of the lambda, before the allocations are counted. With depth off
    // a depth variant also uses its mask, so one plot involves both.
    const auto use_a_renderer = [] {
        Canvas canvas(rgb_z, 4, 4);
        enter(canvas, masked | depth_off);
        plot(canvas, {});
    };
    use_a_renderer(); // whatever the host keeps for good now exists
    const long before = standin::live_allocations();
    use_a_renderer();
    EXPECT_EQ(standin::live_allocations(), before);
}

} // namespace
} // namespace testing_support
