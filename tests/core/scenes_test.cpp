// Checksums of seeded scenes. They guard against change; the other tests say what is right.
#include "tests/core/helpers.h"

namespace testing_support {
namespace {

// The width is 4 * 8 + 5, so a full row is no whole number of groups of four or eight pixels and
// also exercises the leftover ones.
constexpr int width = 37, height = 11;
constexpr KT_Int_Rectangle window{5, 5 + width - 1, 3, 3 + height - 1};

// A quarter of the colours are clear, and a quarter opaque.
std::uint32_t random_color(Random& random) {
    // Each colour uses up two numbers, the word first. Another order or count of random calls
    // would change every later step, and with it the checksums.
    const std::uint32_t word = random.word();
    const std::uint32_t choices[] = {word, word, word & 0x00FFFFFF, word | 0xFF000000};
    return choices[random.between(0, 3)];
}

void draw_something(Canvas& canvas, Random& random) {
    const KT_DCI_Point start = random.point(window);
    // The end lies to the right of the start and below it, or level with it, so the area holds at
    // least one pixel. A start of (10, 9) and an end of (20, 4) give the rectangle 10 to 20 by 4
    // to 9.
    const KT_DCI_Point end = random.point({start.x, window.xmax, window.ymin, start.y});
    const KT_Int_Rectangle area{start.x, end.x, end.y, start.y};
    canvas.window().clip_rect = area;
    canvas.colors().color = argb(random_color(random));
    canvas.colors().color_index = random.between(0, 255);
    // The words are drawn whether or not the chosen action needs them. They cover the whole
    // window, so any area fits at a stride of one window width.
    Values words(width * height);
    std::ranges::generate(words, [&] { return random_color(random); });

    // Values 5 to 7 fall through to the image, which therefore gets three steps in eight.
    switch (random.between(0, 7)) {
    case 0: canvas.draw(slot::draw_window); break;
    case 1: canvas.draw(slot::clear_z_buffer); break;
    case 2: {
        const std::vector<std::uint16_t> depths(words.begin(), words.end());
        // The stride is in bytes, two for each depth.
        canvas.draw(slot::draw_dci_depth_image, &start, &end, 2 * width, depths.data());
        break;
    }
    case 3: {
        std::vector<KT_DCI_Point> points(60);
        // Markers are spread over the window rather than the area, so that many of them have to be
        // clipped.
        std::ranges::generate(points, [&] { return random.point(window); });
        mark(canvas, points);
        break;
    }
    case 4:
        for (int i = 0; i < 20; ++i) {
            plot(canvas, random.point(area), words[i]);
            plot(canvas, random.point(area));
        }
        break;
    default: draw_image(canvas, start, end, width, words);
    }
}

std::uint64_t scene_checksum(const Variant& variant, const char* module) {
    Canvas canvas(variant, width, height, {window.xmin, window.ymin}, module);
    Host_Spy host; // so that the host's own drawing stays out of the checksum
    canvas.mask_all_but({8, 33, 4, 11});
    // The clip is kept aside because the loop replaces it: about one step in three draws through
    // the mask and the others without it.
    const KT_Contour_Set clip = canvas.window().complex_clip;
    Random random(1);
    std::uint64_t checksum = 0;
    for (int step = 0; step < 500; ++step) {
        canvas.window().complex_clip = random.one_in(3) ? clip : KT_Contour_Set();
        // The test and the write flag are set afresh before the states are entered, so a step does
        // not inherit them from the one before.
        canvas.set_depth_test(random.between(1, 3));
        canvas.set_depth_write(true);
        const unsigned states = random.word();
        // The masked state is left out because the clip chosen above decides about the mask.
        enter(canvas, states & random.word() & ~masked); // each state a quarter of the time
        draw_something(canvas, random);
        // The picture is added after each step, so a wrong pixel counts even if a later step
        // covers it. The sum simply wraps at 64 bits.
        checksum = checksum * 31 + canvas.checksum();
    }
    return checksum;
}

TEST(Scenes, KeepTheirChecksumsOnEveryInstructionSet) {
    const std::pair<Variant, std::uint64_t> cases[] = {
        {rgb_blend, 0xB32EE055F44D4311}, {rgb, 0xA1D93B0D0788F03D},
        {mapped, 0x81654AA4C5939434},    {rgb_blend_z, 0x2CFBAADB23BAF021},
        {rgb_z, 0x9C066562217AC3E5},     {mapped_z, 0x7A55293E61DD6134},
    };
    for (const auto& [variant, checksum] : cases)
        for (const char* module : {module_path, baseline_module_path})
            EXPECT_EQ(scene_checksum(variant, module), checksum) << variant << " in " << module;
}

} // namespace
} // namespace testing_support
