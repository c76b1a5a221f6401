// Seeded scenes through every line slot, as a guard against unintended change.
#include "tests/lines/helpers.h"

namespace testing_support {
namespace {

// Draws 80 seeded scenes of ten random lines each and folds the pixels of all scenes into one
// checksum, which must equal a recorded number for both modules. The seed alone decides a scene,
// so the number and order of the random calls are part of what is recorded: adding, dropping or
// moving one changes the rest of that scene. One canvas serves all the seeds, while clip, depth
// and merge settings are chosen anew for each line.
constexpr int width = 45, height = 31;
constexpr KT_Int_Rectangle window{13, 13 + width - 1, 6, 6 + height - 1};

void draw_random_line(Canvas& canvas, Random& random) {
    // Insets of 0 to 9 never empty the clip rectangle: at its smallest it still runs from 22 to 48
    // and from 15 to 27. Braces evaluate their items left to right, which fixes the order of the
    // four random calls.
    const KT_Int_Rectangle clip{
        window.xmin + random.between(0, 9), window.xmax - random.between(0, 9),
        window.ymin + random.between(0, 9), window.ymax - random.between(0, 9)};
    canvas.window().clip_rect = clip;
    canvas.window().depth_enable = !random.one_in(5);
    canvas.misc().merge_mode = random.one_in(4) ? Misc_Record::merge_control : 0;
    canvas.set_depth_test(random.between(1, 5));
    canvas.set_depth_write(!random.one_in(4));

    const Kind kind = all_kinds[random.between(0, 2)];
    const bool single = random.one_in(2);
    const int form = random.between(0, 2);
    std::vector<KT_DCI_Point> points;
    std::vector<KT_Point_D> real_points;
    Values colors;
    for (int count = random.between(2, 6); count > 0; --count) {
        const int reach = form == 0 ? 0 : random.one_in(6) ? 50000 : 12;
        const KT_DCI_Point point = random.point(
            {clip.xmin - reach, clip.xmax + reach, clip.ymin - reach, clip.ymax + reach});
        points.push_back(point);
        real_points.push_back(
            {random.one_in(8) ? point.x * 1e9 : point.x - 0.5, point.y + 0.25, point.z + 0.25});
        const bool close = !colors.empty() && random.one_in(3);
        // Flipping these bits moves red by at most 3, green by 1 and blue by 2, so the segment can
        // take the path for close colours.
        const std::uint32_t word = close ? colors.back() ^ 0x00030102 : random.word();
        colors.push_back(random.one_in(3) ? word | black : word);
    }
    if (form == 2) return draw(canvas, preclipped, kind, real_points, colors, single);
    draw(canvas, form == 0 ? inside : clipped, kind, points, colors, single);
}

std::uint64_t checksum_of_scenes(const Variant& variant, const char* module) {
    Canvas canvas(variant, width, height, {window.xmin, window.ymin}, module);
    enable_tiling(canvas);
    std::uint64_t checksum = 0;
    for (unsigned seed = 0; seed < 80; ++seed) {
        // Nothing here lifts the mask again, so seeds 40 to 79 all draw through it.
        if (seed == 40) canvas.mask_all_but({20, 46, 10, 29});
        canvas.fill(seed % 2 == 0 ? white : 0x80336664, 0xA000);
        Random random(seed);
        for (int line = 0; line < 10; ++line) draw_random_line(canvas, random);
        // The factor makes the order of the scenes count; the sum wraps modulo 2^64.
        checksum = checksum * 31 + canvas.checksum();
    }
    return checksum;
}

TEST(Line_Scenes, Both_Instruction_Sets_Give_The_Recorded_Pixels) {
    const std::pair<Variant, std::uint64_t> recorded[] = {
        {rgb_blend, 0x11729DEAA2088F3A}, {rgb, 0xCACEC76726AD7A58},
        {mapped, 0x62FC4EDE5E4EB593},    {rgb_blend_z, 0x09C3884D545799BD},
        {rgb_z, 0xF42CA9C96D009C98},     {mapped_z, 0x2BC81E57D3F3FAD5},
    };
    for (const auto& [variant, checksum] : recorded)
        for (const char* module : {module_path, baseline_module_path})
            EXPECT_EQ(checksum_of_scenes(variant, module), checksum) << variant << ' ' << module;
}

} // namespace
} // namespace testing_support
