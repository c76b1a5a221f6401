// Whatever hands a request to the host, or hides it, is chosen seldom.
#include "fuzz/renditions.h"

#include "fuzz/values.h"
#include "standin/standin.h"

namespace fuzz {
namespace {

// Both corners share one spread. One time in 16 they are not sorted, so the rectangle may be
// inside out: corners at x 9 and 4 then give xmin 9 and xmax 4.
KT_Int_Rectangle choose_clip_rect(Input& input, const KT_Int_Rectangle& window) {
    const Spread spread = choose_spread(input);
    const auto a = choose_point<KT_DCI_Point>(input, window, spread);
    const auto b = choose_point<KT_DCI_Point>(input, window, spread);
    if (input.one_in(16)) return {a.x, b.x, a.y, b.y};
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

KT_Holder<KT_Material_Data> choose_material(Input& input) {
    if (input.one_in(32))
        return input.one_in(2) ? KT_Basic_Material() : KT_Holder<KT_Material_Data>();
    // Sides are mostly 1, 2, 4 or 8; one in eight is any number from 0 to 9, which brings in empty
    // textures and sides that are no power of two.
    const auto side = [&] {
        return input.one_in(8) ? input.between(0, 9) : 1 << input.between(0, 3);
    };
    const auto wrap = [&] {
        return input.one_in(32)  ? input.wild_int()
               : input.one_in(2) ? Texture_Definition::wrap_clip
                                 : Texture_Definition::wrap_repeat;
    };
    return standin::make_material({choose_image(input, side(), side(), KT_Image_Format::rgb32),
                                   input.one_in(2), wrap(), wrap(), input.one_in(32)});
}

void vary_colors(Input& input, Color_Record& colors) {
    colors.color = input.color();
    // The main colour is read from the input itself, while the lesser colours and the indices come
    // from a noise stream split off from it.
    Input noise = input.noise();
    colors.contrast_color = noise.color();
    colors.window_color = noise.color();
    for (int* index : {&colors.color_index, &colors.contrast_index, &colors.window_index})
        *index = noise.mostly_between(0, 255);
    colors.material = choose_material(input);
    if (input.one_in(3))
        colors.lighting =
            standin::make_light({0, 0.6F, 0.8F}, noise.mostly_within(1), noise.mostly_within(2));
}

void vary_misc(Input& input, Misc_Record& misc) {
    if (input.one_in(4)) misc.merge_mode = Misc_Record::merge_control;
    if (input.one_in(3)) {
        misc.pattern_flags = input.between(0, 3);
        misc.pattern_origin_x = input.mostly_between(-20, 20);
        misc.pattern_origin_y = input.mostly_between(-20, 20);
    }
    if (input.one_in(8)) misc.interpolation_flags = input.between(1, 3);
    if (input.one_in(16)) misc.lighting_mode = Misc_Record::per_pixel_lighting;
    if (input.one_in(3))
        misc.advanced_options.flags =
            input.one_of({KT_Advanced_Options::transparency, KT_Advanced_Options::edges_only,
                          KT_Advanced_Options::ignore_image_alpha, input.wild_int()});
}

} // namespace

// Fields that are not picked keep the value they came with, so the caller has to pass a rendition
// with the defaults if it wants changes not to add up.
KT_Rendition Rendition_Source::vary(Input& input, KT_Rendition rendition) {
    Rendition_Data& data = rendition.unique();
    vary_window(input, data.window.unique());
    vary_colors(input, data.color.unique());
    vary_misc(input, data.misc.unique());

    Face_Record& face = data.face.unique();
    if (input.one_in(3))
        face.pattern = input.one_in(3) ? Face_Record::user : input.mostly_between(0, 75);
    // Tests the final pattern and not the choice above, so a rendition that arrives with `user`
    // gets a new pattern as well. Its old pointer would refer to bits that choose_user_pattern()
    // has since replaced.
    if (face.pattern == Face_Record::user) face.user_pattern = choose_user_pattern(input);
    if (input.one_in(4)) face.depth_bias = input.mostly_between(-100, 100);

    if (input.one_in(32)) data.line.unique().pattern = input.wild_int();
    if (input.one_in(16)) data.line.unique().weight = input.wild_int();
    if (input.one_in(16)) data.marker.unique().symbol = input.wild_int();
    return rendition;
}

void Rendition_Source::vary_window(Input& input, Window_Record& window) {
    // The clip is chosen around the extent before the extent itself may change further down, so it
    // mostly falls near the real window.
    if (input.one_in(2)) window.clip_rect = choose_clip_rect(input, window.extent);
    if (input.one_in(2)) {
        KT_Contour_Set& clip = clips_[input.byte() % clips_.size()];
        // A slot is filled when first picked and replaced about one time in eight after that;
        // otherwise the same contour set is handed out again, which lets a cached mask be met a
        // second time.
        if (!clip || input.one_in(8)) {
            Input noise = input.noise();
            const auto outline = choose_points<KT_Point>(noise, 5, window.extent);
            clip = KT_Contour_Set(5, outline.data(), false);
        }
        window.complex_clip = clip;
    }
    if (input.one_in(16)) window.extent = choose_clip_rect(input, window.extent);
    if (input.one_in(8)) {
        Input noise = input.noise();
        std::array<double, 16> elements{};
        for (double& element : elements) element = noise.mostly_within(2);
        window.transform = standin::make_matrix(
            elements, noise.one_of({KT_Precision::single, KT_Precision::full}));
    }
    window.depth_enable = !input.one_in(8);
}

const User_Pattern* Rendition_Source::choose_user_pattern(Input& input) {
    if (input.one_in(16)) return nullptr;
    const int width = input.between(-1, 40);
    const int height = input.between(-1, 12);
    // Rounds up to whole bytes: a width of 9 takes 2, while 0 and -1 take none.
    const int row_bytes = (width + 7) / 8;
    const int stride = row_bytes + input.between(0, 2);
    // The last row goes without its padding: width 9, height 3 and stride 4 need 2 * 4 + 2 = 10
    // bytes. Assigning a new vector, instead of resizing the old one, leaves no spare capacity
    // behind the bits, where a read too far would go unnoticed.
    pattern_bits_ = std::vector<std::uint8_t>(height > 0 ? (height - 1) * stride + row_bytes : 0);
    fill_with_noise(pattern_bits_, input.noise());
    pattern_ = {input.one_in(16) ? nullptr : pattern_bits_.data(), width, height, stride};
    return &pattern_;
}

} // namespace fuzz
