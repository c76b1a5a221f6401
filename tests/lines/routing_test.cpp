// Who draws a line, and which of the pixel rules each of its parts obeys.
#include "tests/lines/helpers.h"

namespace testing_support {
namespace {

// The rules that a line follows at pixel 1 of a single row, found by trying each. "mode" is a depth
// test that obeys the two depth options, and "fixed" one that ignores both.
std::string rules_followed(const Variant& variant, Kind kind, bool masked,
                           const Line_Slots<KT_DCI_Point>& slots,
                           const std::vector<KT_DCI_Point>& points) {
    // Each trial refills the canvas, changes one condition and draws the same line again; a rule
    // counts as followed when the change alters the outcome at pixel 1. The mask set here opens
    // all four pixels, so at first it hides nothing and affects only the route that the line
    // takes.
    constexpr std::uint32_t stored = 0xFF336664;
    Canvas canvas(variant, 4, 1);
    if (masked) canvas.mask_all_but({0, 3, 0, 0});
    // Gives the new colour of pixel 1, or nothing if the draw left it as it was. The default depth
    // of 0xFFFF lets points at depth 5 pass.
    const auto drawn_over = [&](std::uint32_t color, std::uint16_t depth = 0xFFFF) {
        canvas.fill(color, depth);
        const std::uint32_t before = canvas.pixel(1, 0);
        draw(canvas, slots, kind, points, {0x80F010A7, 0x8010F020});
        return canvas.pixel(1, 0) == before ? std::nullopt : std::optional(canvas.pixel(1, 0));
    };
    const auto usual = drawn_over(stored);
    if (!usual) return "nothing";

    std::string rules;
    // The same line over another background can end in another colour only if the background is
    // mixed in.
    if (drawn_over(black) != usual) rules += " blend";
    canvas.misc().merge_mode = Misc_Record::merge_control;
    if (drawn_over(stored) != usual) rules += " merge";
    canvas.misc().merge_mode = 0;
    // Points at depth 5 lie behind a stored 4, so a line that tests depth leaves the pixel alone,
    // and one without depth still draws.
    if (!drawn_over(stored, 4)) {
        canvas.set_depth_write(false);
        drawn_over(stored);
        // Writing is switched off and the buffer was filled with 0xFFFF, so finding a 5 means that
        // the option was ignored.
        const bool writes = canvas.depth(1, 0) == 5;
        // Under this setting a line that obeys the option fails with depth 5 over 0xFFFF, so one
        // that still draws ignores it. Ignoring both options is "fixed", obeying both is "mode",
        // and one of each is "mixed", which neither table below expects.
        canvas.set_depth_test(5);
        const bool passes = drawn_over(stored).has_value();
        // The earlier test must be back before the mask is tried, or a line in "mode" would draw
        // nothing and seem to obey the mask. Depth writing may stay off, as that trial looks at
        // the colour alone.
        canvas.set_depth_test(2);
        rules += writes != passes ? " mixed" : writes ? " fixed" : " mode";
    }
    // This comes last because the new mask opens pixel 3 alone: a line that obeys it no longer
    // reaches pixel 1, and other trials could not tell anything after that.
    if (masked) canvas.mask_all_but({3, 3, 0, 0});
    if (!drawn_over(stored)) rules += " mask";
    // Each rule was added with a space in front, which is cut off here; substr(1) would throw if
    // no rule had been added.
    return rules.empty() ? rules : rules.substr(1);
}

// One expected row. The rules stand in the order in which rules_followed adds them: blend, merge,
// depth, mask.
struct Rules {
    Variant variant;
    Kind kind;
    const char *inside, *crossing, *last_point;
};

void expect_rules(std::span<const Rules> table, bool masked) {
    for (const Rules& row : table) {
        SCOPED_TRACE(testing::Message() << row.variant << ' ' << row.kind);
        const auto rules = [&](const Line_Slots<KT_DCI_Point>& slots, const std::vector<int>& xs) {
            std::vector<KT_DCI_Point> points;
            // rules_followed relies on depth 5: it stores a 4 to make the test fail and looks for
            // a 5 to see a write.
            for (const int x : xs) points.push_back({x, 0, 5});
            return rules_followed(row.variant, row.kind, masked, slots, points);
        };
        EXPECT_EQ(rules(inside, {0, 3}), row.inside);
        EXPECT_EQ(rules(inside, {0, 1}), row.inside);     // the final point
        EXPECT_EQ(rules(clipped, {0, 3}), row.inside);    // a whole list
        EXPECT_EQ(rules(clipped, {0, 2, 9}), row.inside); // a run
        // Both ends are outside, so pixel 1 can come only from the crossing segment.
        EXPECT_EQ(rules(clipped, {-2, 9}), row.crossing);
        // The crossing segment stops short of its end, so pixel 1 is the last point, drawn
        // separately and by rules of its own.
        EXPECT_EQ(rules(clipped, {-2, 1}), row.last_point);
    }
}

// A segment and its last point can differ within one row: for rgb_z and gouraud the crossing
// ignores both depth options, while the last point after it obeys them.
TEST(Line_Routing, Pixel_Rules_Without_A_Mask) {
    // clang-format off
    const Rules table[] = {
        //                       inside         crossing       last point, after an outside one
        {rgb,         plain,     "merge",       "merge",       "merge"},
        {rgb,         colorized, "merge",       "",            "merge"},
        {rgb,         gouraud,   "",            "",            "merge"},
        {rgb_blend,   plain,     "blend merge", "blend merge", "blend merge"},
        {rgb_blend,   colorized, "blend merge", "blend",       "blend merge"},
        {rgb_blend,   gouraud,   "blend",       "blend",       "blend merge"},
        {mapped,      plain,     "merge",       "merge",       "merge"},
        {mapped,      colorized, "",            "",            ""},
        {mapped,      gouraud,   "",            "",            ""},
        {rgb_z,       plain,     "mode",        "mode",        "mode"},
        {rgb_z,       colorized, "mode",        "mode",        "mode"},
        {rgb_z,       gouraud,   "fixed",       "fixed",       "mode"},
        {rgb_blend_z, plain,     "blend mode",  "blend mode",  "blend mode"},
        {rgb_blend_z, colorized, "blend mode",  "blend mode",  "blend mode"},
        {rgb_blend_z, gouraud,   "blend fixed", "blend fixed", "blend mode"},
        {mapped_z,    plain,     "fixed",       "mode",        "fixed"},
        {mapped_z,    colorized, "fixed",       "fixed",       "fixed"},
        {mapped_z,    gouraud,   "fixed",       "fixed",       "fixed"},
    };
    // clang-format on
    expect_rules(table, false);
}

// The mask hides nothing until the final trial, so other differences from the table above come
// from the change of route. An inside gouraud line on rgb_blend, for example, no longer blends.
// The last points of the variants with depth do not obey the mask at all.
TEST(Line_Routing, Pixel_Rules_Under_A_Mask) {
    // clang-format off
    const Rules table[] = {
        //                       inside              crossing            last point
        {rgb,         plain,     "merge mask",       "merge mask",       "merge mask"},
        {rgb,         colorized, "merge mask",       "mask",             "merge mask"},
        {rgb,         gouraud,   "mask",             "mask",             "merge mask"},
        {rgb_blend,   plain,     "blend merge mask", "blend merge mask", "blend merge mask"},
        {rgb_blend,   colorized, "blend merge mask", "blend mask",       "blend merge mask"},
        {rgb_blend,   gouraud,   "mask",             "blend mask",       "blend merge mask"},
        {mapped,      plain,     "merge mask",       "merge mask",       "merge mask"},
        {mapped,      colorized, "",                 "",                 "mask"},
        {mapped,      gouraud,   "mask",             "",                 "mask"},
        {rgb_z,       plain,     "fixed mask",       "fixed mask",       "mode"},
        {rgb_z,       colorized, "fixed mask",       "mode",             "mode"},
        {rgb_z,       gouraud,   "fixed mask",       "fixed mask",       "mode"},
        {rgb_blend_z, plain,     "fixed mask",       "blend fixed mask", "blend mode"},
        {rgb_blend_z, colorized, "fixed mask",       "blend mode",       "blend mode"},
        {rgb_blend_z, gouraud,   "fixed mask",       "blend fixed mask", "blend mode"},
        {mapped_z,    plain,     "fixed mask",       "mode",             "fixed"},
        {mapped_z,    colorized, "fixed mask",       "fixed",            "fixed"},
        {mapped_z,    gouraud,   "fixed mask",       "fixed",            "fixed"},
    };
    // clang-format on
    expect_rules(table, true);
}

TEST(Line_Routing, With_Depth_Disabled_A_Variant_Draws_As_Its_Twin) {
    for (const auto& [deep, twin] :
         {std::pair{rgb_z, rgb}, std::pair{rgb_blend_z, rgb_blend}, std::pair{mapped_z, mapped}}) {
        // The seed picks the option by its remainder of 2, the mask by that of 4 and the kind by
        // that of 3, so twelve seeds meet each of the 2 * 2 * 3 combinations once.
        for (unsigned seed = 0; seed < 12; ++seed) {
            const auto scene = [&](const Variant& variant) {
                Canvas canvas(variant, 16, 16);
                canvas.set_option("Force Merge Control On", seed % 2 == 1);
                canvas.establish();
                if (seed % 4 >= 2) canvas.mask_all_but({2, 9, 3, 12});
                canvas.fill(0xFF336664, 7);
                canvas.window().depth_enable = false;
                // Seeding inside the scene gives both variants the same points and colours.
                Random random(seed);
                // With 0 the points stay on the canvas, as the inside slots need; with 5 they may
                // lie up to five pixels to the left or above, which calls for the clipped slots.
                for (const int beyond : {0, 5}) {
                    std::vector<KT_DCI_Point> points(9);
                    for (KT_DCI_Point& point : points)
                        point = random.point({-beyond, 15, 0, 15 + beyond});
                    draw(canvas, beyond == 0 ? inside : clipped, all_kinds[seed % 3], points,
                         {random.word(), random.word(), random.word()});
                }
                return canvas.snapshot();
            };
            // Colours must match the twin's, and all 16 * 16 depths must still hold the 7 of the
            // fill, which shows that nothing was written there.
            EXPECT_EQ(scene(deep), (Snapshot{scene(twin).colors, Values(256, 7)}))
                << deep << ' ' << seed;
        }
    }
}

TEST(Line_Routing, Wide_And_Patterned_Lines_Go_To_The_Host) {
    const KT_DCI_Point points[] = {{0, 0, 0}, {3, 0, 0}};
    const KT_RGB32 colors[] = {argb(white), argb(black)};
    const struct {
        Line_Slots<KT_DCI_Point> slots;
        Kind kind;
        std::size_t rgb_slot, mapped_slot;
    } cases[] = {
        {clipped, plain, 39, 39}, {clipped, colorized, 44, 44}, {clipped, gouraud, 49, 49},
        {inside, plain, 45, 40},  {inside, colorized, 45, 45},  {inside, gouraud, 50, 50},
    };
    for (const Variant& variant : all_variants) {
        for (const auto& [slots, kind, rgb_slot, mapped_slot] : cases) {
            // Even states set the pattern and odd ones the weight; 2 and 3 add a mask that opens
            // the whole row, so the host must get the line on the masked route too.
            for (const int state : {0, 1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << variant << ' ' << kind << " state " << state);
                Canvas canvas(variant, 4, 1);
                if (state >= 2) canvas.mask_all_but({0, 3, 0, 0});
                (state % 2 == 0 ? canvas.line().pattern : canvas.line().weight) = 2;
                canvas.colors().color = argb(0x80123456);
                Host_Spy spy;
                call(canvas, slots, kind, 2, points, colors);

                ASSERT_EQ(spy.requests.size(), 1U);
                const Host_Spy::Request& request = spy.requests[0];
                EXPECT_EQ(request.slot, variant.mapped ? mapped_slot : rgb_slot);
                // The points are compared by address: the host must receive the caller's own array
                // and rendition, not copies.
                EXPECT_EQ(std::tuple(request.rendition, request.count, request.points),
                          std::tuple(&canvas.state, 2, points));
                // On canvases that are not mapped, an inside plain line goes out through slot 45,
                // the one used for colorized lines, with the line colour as a single colour for
                // the whole list. Mapped canvases use slot 40, which passes no colours.
                const bool in_line_color = kind == plain && request.slot == 45;
                EXPECT_EQ(request.single, in_line_color);
                if (in_line_color) {
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(request.first_color), 0x80123456);
                } else {
                    EXPECT_EQ(request.colors, kind == plain ? nullptr : colors);
                }
                // A blank canvas shows that the renderer did not draw the line as well as passing
                // it on.
                EXPECT_EQ(canvas.picture(), Picture{"...."});
            }
        }
    }
}

TEST(Line_Routing, A_Whole_List_With_Colours_And_Rgb_Depth_Goes_Through_The_Action_Table) {
    for (const Variant& variant : all_variants) {
        for (const Kind kind : all_kinds) {
            Canvas canvas(variant, 4, 1);
            canvas.line().weight = 0; // as thin as 1
            // With the entries of the inside slots emptied, a list that the clipped slot hands on
            // through the table draws nothing, while one drawn directly still fills the row. The
            // canvas is new for each case, so the emptied entries do not carry over.
            canvas.data().action_table[inside.plain.number] = {};
            canvas.data().action_table[inside.colorized.number] = {};
            canvas.data().action_table[inside.gouraud.number] = {};
            draw(canvas, clipped, kind, {{0, 0, 0}, {3, 0, 0}});
            const bool through_table = kind != plain && variant.depth && !variant.mapped;
            EXPECT_EQ(canvas.picture(), Picture{through_table ? "...." : "####"})
                << variant << ' ' << kind;
        }
    }
}

} // namespace
} // namespace testing_support
