// Images of 32-bit colours or of palette indices, whichever the colour buffer holds.
#pragma once

#include "core/image_request.h"
#include "core/pixel_writer.h"
#include "core/rendition_state.h"

namespace zbuffer {

// The pixels of one row of an image, as the colours of a span.
template <Write_Rule rule>
class Image_Row {
    using Pixel = typename Pixel_Writer<rule>::Pixel;

public:
    Image_Row(const std::uint8_t* pixels, int count) : pixels_(pixels), count_(count) {}

    void advance() { first_ += lane_count; }

    Fragment<Lanes> at(Lanes /*thresholds*/) const {
        const std::uint8_t* group = pixels_ + first_ * sizeof(Pixel);
        Lanes colors{};
        if (count_ - first_ >= lane_count)
            colors = load<Pixel, Lanes>(group);
        else
            for (int lane = 0; lane < count_ - first_; ++lane)
                colors[lane] = load<Pixel, Word>(group + lane * sizeof(Pixel));
        // A clear pixel leaves the depth alone too.
        if constexpr (rule.store == blend) return {colors, ~is_equal(colors >> 24, Lanes{})};
        return {colors};
    }

private:
    const std::uint8_t* pixels_;
    int count_, first_ = 0;
};

// Images never merge, and they clip to the buffer alone.
template <Variant variant, Masking masking, Store store>
void rasterize_image(const Software_Z_Buffer& renderer, const Image_Request& request) {
    constexpr Write_Rule rule =
        write_rule({variant, plain, masking}, has_depth(variant) ? fixed_test : no_depth, store);
    constexpr int size = sizeof(typename Pixel_Writer<rule>::Pixel);
    const std::optional<Visible_Image> image = Visible_Image::of(renderer, request, size);
    if (!image || !renderer.can_draw(variant)) return;
    if constexpr (masking == unmasked && !has_depth(variant) && store == replace) {
        image->copy_to(renderer.frame.color, size);
    } else {
        // The depth runs from left to right, the same in every row.
        const int width = static_cast<int>(std::min<std::int64_t>(
            std::int64_t{request.end->x} - request.start->x + 1, std::numeric_limits<int>::max()));
        Depth_Interpolator z = init_depth_interpolator(request.start->z, request.end->z, width);
        z.advance(static_cast<Word>(image->skipped_columns));
        const auto depths = spread<15>({splat<Lanes>(z.value), splat<Lanes>(z.step)}, 0);
        const Pixel_Writer<rule> writer(renderer);
        const KT_Int_Rectangle area = image->area;
        for (int row = area.ymax; row >= area.ymin; --row)
            writer.write_span(row, area.xmin, area.xmax + 1, depths,
                              Image_Row<rule>(image->source(row), area.xmax - area.xmin + 1));
    }
}

template <Variant variant>
void draw_dci_image(Software_Z_Buffer& renderer, const KT_Rendition& rendition,
                    const Image_Request& image) {
    constexpr Store store = is_blending(variant) ? blend : replace;
    if (wants_blending(variant, rendition))
        return draw_dci_image<with_blending(variant)>(renderer, rendition, image);
    // Blending asks for the mask first, so under one it tests depth even when depth is off.
    if (!is_blending(variant) && depth_is_off(variant, rendition))
        return draw_dci_image<without_depth(variant)>(renderer, rendition, image);
    if (mask_active(renderer, rendition))
        return rasterize_image<variant, masked, store>(renderer, image);
    if (depth_is_off(variant, rendition))
        return draw_dci_image<without_depth(variant)>(renderer, rendition, image);
    if (has_option(rendition, KT_Advanced_Options::ignore_image_alpha))
        return rasterize_image<variant, unmasked, replace>(renderer, image);
    rasterize_image<variant, unmasked, store>(renderer, image);
}

} // namespace zbuffer
