// Checksums of seeded scenes: they guard against change, and prove nothing else.
#include "tests/textures/textured.h"

namespace testing_support {
namespace {

void choose_state(Textured_Canvas& canvas, Random& random) {
    static constexpr std::uint8_t bits[] = {0x35, 0x0A, 0xC9, 0x03, 0x62, 0x05};
    // Static, because the face keeps a pointer to it after this function returns.
    static constexpr User_Pattern user{bits, 11, 3, 2};
    // Neither value is one that `ask` uses for mirroring, which would send the strip to the host.
    const auto wrap = [&] { return random.one_in(4) ? 0 : 2; };
    const int width = 1 << random.between(0, 5);
    const int height = 1 << random.between(0, 3);
    // Many settings below are made only now and then, so each step starts from a new rendition
    // instead of inheriting the last one's.
    canvas.state = canvas.rendition();
    // Braces evaluate their items from left to right, which fixes the order of the random numbers.
    // Any change in that order changes the checksums.
    canvas.use({random_image(random, width, height), !random.one_in(3), wrap(), wrap()});
    canvas.face().depth_bias = random.between(-2, 2);
    if (random.one_in(6)) canvas.misc().advanced_options.flags = KT_Advanced_Options::transparency;
    if (random.one_in(3)) {
        canvas.face().pattern = random.one_in(2) ? Face_Record::user : random.between(0, 64);
        canvas.face().user_pattern = &user;
        canvas.misc().pattern_flags = random.between(0, 3);
        canvas.misc().pattern_origin_x = random.between(-20, 20);
        canvas.colors().contrast_color = random.color();
        canvas.colors().contrast_index = random.between(0, 255);
    }
}

void draw_something(Textured_Canvas& canvas, Random& random) {
    const Points kind = all_points[random.between(0, 4)];
    // DC and DCI points must stay within the window, so they are never moved, and only they are
    // lit.
    const bool may_cross = kind != points_dc && kind != points_dci;
    std::vector<Vertex> vertices(random.between(3, 8));
    for (Vertex& vertex : vertices) {
        vertex = random_vertex(random, canvas.window().clip_rect);
        if (!may_cross || random.one_in(2)) continue;
        // Moves a point by up to 40, or by up to 60000, which exceeds 16 bits; for preclipped
        // points by up to 2e10, which exceeds a 32-bit int.
        const double scale = random.one_in(2) ? 2 : kind == points_preclipped ? 1e9 : 3000;
        vertex.x += random.between(-20, 20) * scale;
        vertex.y += random.between(-20, 20) * scale;
    }
    Strip strip(vertices, random.between(1, 3));
    if (!may_cross && random.one_in(3)) {
        canvas.light(strip, 0.25F, 1);
        for (KT_Vector& normal : strip.normals)
            normal.z = static_cast<float>(random.between(0, 8)) / 8;
    }
    canvas.draw(kind, strip);
}

std::uint64_t scene_checksum(const Variant& variant, const char* module) {
    Textured_Canvas canvas(variant, 37, 19, {-6, 11}, module);
    Host_Spy host; // so that the host's own drawing stays out of the checksum
    Random random(1);
    std::uint64_t checksum = 0;
    for (int step = 0; step < 400; ++step) {
        // Three steps in four draw over what is already there, so blending and depth tests meet
        // earlier results.
        if (step % 4 == 0) canvas.fill(random.word());
        choose_state(canvas, random);
        draw_something(canvas, random);
        // Every step is folded in, so a difference counts even if a later step covers it. The sum
        // wraps at 64 bits, and the factor makes the order matter.
        checksum = checksum * 31 + canvas.checksum();
    }
    return checksum;
}

// Each variant has one checksum for both modules, so they must also agree with each other.
TEST(Scenes, KeepTheirChecksumsOnEveryInstructionSet) {
    const std::pair<Variant, std::uint64_t> cases[] = {
        {rgb_z, 0xCDBD929C2E484C30},
        {rgb_blend_z, 0x93CD31FC0C978ABB},
        {mapped_z, 0x2DDD81C5ABD4D0D8},
        {mapped_alpha_z, 0xA2B4AA246B96E1A9},
    };
    for (const auto& [variant, checksum] : cases)
        for (const char* module : {module_path, baseline_module_path})
            EXPECT_EQ(scene_checksum(variant, module), checksum) << variant << " in " << module;
}

} // namespace
} // namespace testing_support
