// Seeded scenes over every slot and state. A checksum only guards against change: when one is
// meant to change, let the other tests say that the new pixels are right.
#include "tests/triangles/strips.h"

namespace testing_support {
namespace {

void enter_random_state(Canvas& canvas, Random& random, const KT_Contour_Set& complex_clip) {
    // The pattern and its bits have to be static: the face keeps a pointer to them after this
    // function returns.
    static constexpr std::uint8_t bits[] = {0x35, 0x06, 0xC9, 0x01, 0x72, 0x05};
    static constexpr User_Pattern user_pattern{bits, 11, 3, 2};
    // What the generator gives depends on the calls before, so adding, dropping or reordering one
    // changes the scenes and with them the checksums.
    unsigned states = usual;
    for (const State state : {depth_off, merging, transparency})
        if (random.one_in(4)) states |= state;
    if (random.one_in(12)) states |= edges_only;
    enter(canvas, states);
    if (random.one_in(3)) {
        canvas.face().pattern = random.one_in(2) ? Face_Record::user : random.between(0, 64);
        canvas.face().user_pattern = &user_pattern;
        canvas.misc().pattern_flags = random.between(0, 3);
        canvas.misc().pattern_origin_x = random.between(-20, 20);
        canvas.misc().pattern_origin_y = random.between(-20, 20);
    }
    canvas.colors().contrast_color = random.color();
    canvas.colors().contrast_index = random.between(0, 255);
    canvas.face().depth_bias = random.between(0, 200);
    canvas.set_depth_test(random.between(1, 5));
    canvas.set_depth_write(!random.one_in(3));
    canvas.window().complex_clip = random.one_in(3) ? complex_clip : KT_Contour_Set();
    // Even with 5 taken off each side, 27 by 9 pixels of the 37 by 19 remain.
    canvas.window().clip_rect = widened(canvas.window().extent, -random.between(0, 5));
}

std::uint64_t scene_checksum(const Variant& variant, const char* module) {
    Canvas canvas(variant, 37, 19, {40, 7}, module);
    with_tiling(canvas).mask_all_but({45, 69, 9, 22});
    // Kept from before the loop, as a scene may replace the window's own with an empty one.
    const KT_Contour_Set complex_clip = canvas.window().complex_clip;
    Random random(7);
    std::uint64_t sum = 0;
    // Every fourth scene clears the canvas; the ones between draw over what is there, so depth
    // tests and blending meet earlier strips.
    for (int i = 0; i < 900; ++i) {
        // White is the merge background.
        if (i % 4 == 0) canvas.fill(variant.mapped ? 15 : i % 8 ? 0xFFFFFFFF : 0x40C08020, 50'000);
        enter_random_state(canvas, random, complex_clip);
        const Point_Kind kind = all_point_kinds[i % 5];
        constexpr int reaches[] = {0, 6, 6, 40, 5'000, 100'000};
        const int reach = kind == as_dc || kind == as_dci ? 0 : reaches[random.between(0, 5)];
        const int count = random.between(3, 7);
        Strip strip = random_strip(random, all_shadings[i % 3], count,
                                   widened(canvas.window().clip_rect, reach));
        // The bias adds up to 200, so this keeps the sum at 65,200 at most, below 0xFFFF.
        for (KT_DCI_Point& point : strip.points) point.z = std::min(point.z, 65'000);
        draw(canvas, kind, strip);
        // The canvas counts after each strip, so a later strip can't hide a wrong one, and the
        // factor makes the order count. Overflow just wraps in an unsigned sum.
        sum = sum * 31 + canvas.checksum();
    }
    return sum;
}

TEST(Scenes, KeepTheirBytesOnEveryInstructionSet) {
    const std::pair<Variant, std::uint64_t> recorded[] = {
        {rgb_blend, 0xB47653CCAF2927FE}, {rgb, 0x99BC02AFCC62F69B},
        {mapped, 0xF1EA4B8DF4DF65C2},    {rgb_blend_z, 0x043ACB42E739A7D3},
        {rgb_z, 0xDE4E8BF9E4DE84FC},     {mapped_z, 0xB487BF28CF6EBABE},
    };
    // Both modules have to reach the same recorded number, so they are also held to each other.
    for (const auto& [variant, checksum] : recorded) {
        EXPECT_EQ(scene_checksum(variant, module_path), checksum) << variant;
        EXPECT_EQ(scene_checksum(variant, baseline_module_path), checksum) << variant;
    }
}

} // namespace
} // namespace testing_support
