// The cache of clip masks: when the host is asked to rasterise, and how long a mask lives.
#include "tests/core/helpers.h"

namespace testing_support {
namespace {

// A clip that shows one column.
KT_Contour_Set column(int x) {
    // The clip is a tall triangle, one pixel wide at its base below the window. Its tip lies
    // straight above the column's middle, so in the low windows used here it covers that column's
    // pixel centres and no others.
    const auto middle = static_cast<float>(x);
    const KT_Point outline[] = {{middle - 0.5F, -1, 0}, {middle + 0.5F, -1, 0}, {middle, 999, 0}};
    return {3, outline, false};
}

// The option takes effect only with the establish that follows it.
void use_mask(Canvas& canvas, bool on) {
    canvas.set_option("Use Mask", on);
    canvas.establish();
}

// What shows of the top row through a clip.
std::string through(Canvas& canvas, const KT_Contour_Set& clip) {
    // The canvas is wiped first so that only this clip's pixels remain. The coordinates count from
    // 0, so the window must lie at the origin.
    canvas.fill(0);
    canvas.window().complex_clip = clip;
    for (int x = 0; x < canvas.color_buffer->width; ++x)
        plot(canvas, {x, canvas.color_buffer->height - 1, 0});
    return canvas.picture().front();
}

TEST(Mask_Cache, KeepsTheFourMostRecentlyUsedClipsUntilTheNextEstablish) {
    const KT_Contour_Set clips[] = {column(0), column(1), column(2), column(3), column(4)};
    Canvas canvas(rgb, 5, 1);
    use_mask(canvas, true);
    struct : standin::Observer {
        void host_call(std::string_view name) override {
            rasterised += name == "clear_and_rasterize_mask";
        }
        int rasterised = 0;
    } host;
    // Uses the clips in this order, and answers with those that had to be rasterised.
    const auto misses = [&](std::string_view order) {
        std::string missed;
        for (const char digit : order) {
            // The clip with digit k shows column k alone, so this also proves that a mask taken
            // from the cache belongs to the right clip.
            EXPECT_EQ(through(canvas, clips[digit - '0']).find('#'), digit - '0');
            // The digit is appended once for each rasterisation and the counter reset, so a hit
            // adds nothing and a clip rasterised twice would appear twice.
            missed.append(std::exchange(host.rasterised, 0), digit);
        }
        return missed;
    };
    EXPECT_EQ(misses("00123"), "0123");
    EXPECT_EQ(misses("024"), "4"); // 0 and 2 were used again, so 1 has to go
    // The cache now holds 3, 0, 2 and 4, from oldest to newest. Using 3, 0 and 2 again leaves 4 as
    // the oldest, so 1 replaces it and the next line has to rasterise 4 once more.
    EXPECT_EQ(misses("3021"), "1");
    EXPECT_EQ(misses("4"), "4");
    canvas.establish();
    EXPECT_EQ(misses("44"), "4");
}

TEST(Mask_Cache, MasksOnlyWithTheOptionOnAndAClip) {
    Canvas canvas(rgb, 3, 1);
    // The option is switched on a second time after having been off, so masking must also come
    // back.
    for (const bool on : {false, true, false, true}) {
        use_mask(canvas, on);
        EXPECT_EQ(through(canvas, column(1)), on ? ".#." : "###");
        EXPECT_EQ(through(canvas, {}), "###");
    }
}

// A window whose extent starts below zero is masked with the host's shifted clip.
TEST(Mask_Cache, LiesWhereTheClipIsWhereverTheWindowLies) {
    struct : standin::Observer {
        void host_call(std::string_view name) override {
            shifted += name == "shifted_complex_clip";
        }
        int shifted = 0;
    } host;
    // The origins cover each sign on each axis, and -70000 does not fit in 16 bits.
    for (const KT_Int_XY origin :
         {KT_Int_XY{0, 0}, {2, 0}, {-2, 0}, {2, -1}, {-2, -1}, {-70000, 3}}) {
        SCOPED_TRACE(testing::Message() << origin.x << ", " << origin.y);
        Canvas canvas(rgb, 6, 1, origin);
        canvas.mask_all_but({origin.x + 1, origin.x + 4, origin.y, origin.y});
        host.shifted = 0;
        for (int x = 0; x < 6; ++x) plot(canvas, {origin.x + x, origin.y, 0});
        EXPECT_EQ(canvas.picture(), Canvas::Picture{".####."});
        // The shifted clip is asked for exactly when one of the coordinates is negative; other
        // windows use the clip as it is.
        EXPECT_EQ(host.shifted > 0, origin.x < 0 || origin.y < 0);
    }
}

TEST(Mask_Cache, AHostThatThrowsWhileRasterisingLeavesNoWrongMask) {
    const KT_Contour_Set clips[] = {column(0), column(1), column(2), column(3), column(4)};
    Canvas canvas(rgb, 5, 1);
    use_mask(canvas, true);
    // Five clips pass through four places, so clip 0 is gone again and clip 1 is the next to be
    // replaced.
    for (const KT_Contour_Set& clip : clips) through(canvas, clip);
    {
        struct : standin::Observer {
            void host_call(std::string_view name) override {
                if (name == "clear_and_rasterize_mask") throw std::bad_alloc();
            }
        } host;
        // Clip 0 has to be rasterised anew and the host throws midway, when the place of clip 1
        // may already have been given up.
        EXPECT_THROW(through(canvas, clips[0]), std::bad_alloc);
    }
    // The observer's scope has ended, so rasterising works again. Neither clip may now be answered
    // with a mask left over from the failed attempt.
    EXPECT_EQ(through(canvas, clips[1]), ".#...");
    EXPECT_EQ(through(canvas, clips[0]), "#....");
}

TEST(Mask_Cache, IsSharedByRenderersOfDifferentSizesAndOutlivesItsMaker) {
    auto small = std::make_unique<Canvas>(rgb, 2, 1);
    use_mask(*small, true);
    void* const cache = option<void*>(small->data().requested_option_table, "Mask Cache");
    ASSERT_NE(cache, nullptr);
    Canvas large(rgb, 12, 9);
    large.set_option("Mask Cache", cache);
    use_mask(large, true);
    EXPECT_EQ(option<void*>(large.data().current_option_table, "Mask Cache"), cache);

    // Column 9 lies outside the small window and inside the large one. The small renderer uses the
    // clip first, so a mask cut to its size and then shared would hide the large one's pixel.
    const KT_Contour_Set clip = column(9);
    EXPECT_EQ(through(*small, clip), "..");
    EXPECT_EQ(through(large, clip), ".........#..");
    // The maker goes while the large renderer still uses the cache, which must therefore live on
    // through the large one's own hold.
    small.reset();
    EXPECT_EQ(through(large, clip), ".........#..");
}

TEST(Mask_Cache, IsHeldForAsLongAsTheOptionNamesItWhetherOrNotTheRendererMasks) {
    const std::pair<const char*, void (*)(Canvas&)> histories[] = {
        {"never on", [](Canvas& canvas) { canvas.establish(); }},
        {"on and off",
         [](Canvas& canvas) {
             for (const bool on : {true, false}) use_mask(canvas, on);
         }},
        {"failed establish",
         [](Canvas& canvas) {
             // The creator is swapped for one that throws, and a width of 4 forces the borrower to
             // call it. The original is put back afterwards, since the borrower is established
             // again below.
             const auto create = std::exchange(
                 canvas.create_image, [](auto...) -> KT_Shared_Image { throw std::bad_alloc(); });
             EXPECT_THROW(canvas.establish({.width = 4, .height = 1, .depth = false}),
                          std::bad_alloc);
             canvas.create_image = create;
         }},
    };
    for (const auto& [name, history] : histories) {
        SCOPED_TRACE(name);
        auto maker = std::make_unique<Canvas>(rgb, 2, 1);
        use_mask(*maker, true);
        const KT_Holder<KT_Counted> cache = mask_cache_of(*maker);
        Canvas borrower(rgb, 3, 1);
        borrower.set_option<void*>("Mask Cache", cache.get());
        history(borrower);
        maker.reset();
        // With the maker gone the test's own holder accounts for one reference. Anything above
        // that is the borrower's, which it must have taken in all three histories.
        EXPECT_GT(cache->reference_count, 1);

        use_mask(borrower, true);
        EXPECT_EQ(mask_cache_of(borrower).get(), cache.get());
        EXPECT_EQ(through(borrower, column(1)).find('#'), 1);

        borrower.set_option<void*>("Mask Cache", nullptr);
        use_mask(borrower, false);
        // Once the option is null and an establish has seen it, the borrower lets go and only the
        // test's holder is left.
        EXPECT_EQ(cache->reference_count, 1);
    }
}

} // namespace
} // namespace testing_support
