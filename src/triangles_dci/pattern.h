// Fill patterns: which bitmap a face takes, and how it lies over the buffer.
#pragma once

#include "core/pixel_writer.h"
#include "core/rendition_state.h"

#include <algorithm>

namespace zbuffer {

enum class Fill { nothing, solid, bitmap };

// Only `fill` counts unless it is a bitmap.
struct Pattern_State {
    Fill fill = Fill::solid;
    User_Pattern bitmap;
    KT_Int_XY origin; // in buffer coordinates
    Word invert;      // what every byte is XORed with
    bool opaque;      // background bits are drawn, in the contrast colour
    Word contrast;
};

// For a face whose pattern is not the host's to draw.
inline void choose_fill(Pattern_State& pattern, Variant variant, const KT_Rendition& rendition) {
    const Face_Record& face = *rendition->face;
    const Misc_Record& misc = *rendition->misc;
    const bool invert = misc.pattern_flags & Misc_Record::invert_pattern;
    if (face.pattern == Face_Record::solid && !invert) return;

    pattern.fill = Fill::nothing;
    pattern.opaque = misc.pattern_flags & Misc_Record::opaque_pattern;
    const bool all_background = face.pattern == (invert ? Face_Record::solid : Face_Record::empty);
    if ((all_background && !pattern.opaque) || face.pattern < 0) return;
    if (face.pattern < Face_Record::user)
        pattern.bitmap = {KORVEL.pattern_table[face.pattern], 8, 8, 1};
    else
        pattern.bitmap = face.user_pattern ? *face.user_pattern : User_Pattern{};
    if (!pattern.bitmap.bits || pattern.bitmap.width < 1 || pattern.bitmap.height < 1) return;

    // The origin moves by whole periods to at most zero, so that no remainder is negative.
    const auto period_before = [](int origin, int period) {
        return origin % period - (origin % period > 0 ? period : 0);
    };
    pattern.fill = Fill::bitmap;
    pattern.origin = {period_before(misc.pattern_origin_x, pattern.bitmap.width),
                      period_before(misc.pattern_origin_y, pattern.bitmap.height)};
    pattern.invert = invert ? all_bits : 0;
    pattern.contrast = to_word(
        own_color(variant, rendition->color->contrast_color, rendition->color->contrast_index));
}

// What the opaque background of a pattern goes through.
enum class Contrast { like_fill, unblended };
using enum Contrast;

} // namespace zbuffer

namespace zbuffer::ZBUFFER_ISA {

// The colours of a span, with a pattern's background laid over them.
template <typename Colors, Contrast contrast>
class Patterned_Span {
public:
    Patterned_Span(const Pattern_State& pattern, int column, int row, Colors colors)
        : colors_(colors), pattern_(pattern),
          row_(pattern.bitmap.bits + phase(row, pattern.origin.y, pattern.bitmap.height) *
                                         std::ptrdiff_t{pattern.bitmap.stride}),
          width_(pattern.bitmap.width), column_(phase(column, pattern.origin.x, width_)),
          first_bits_(row_[0]) {
        if (width_ >= 8) return;
        first_bits_ &= (1U << width_) - 1;
        for (Word known = width_; known < 8; known *= 2) first_bits_ |= first_bits_ << known;
    }

    void advance() {
        colors_.advance();
        column_ += lane_count;
        column_ = width_ < lane_count ? column_ % width_ : std::min(column_, column_ - width_);
    }

    Fragment<Lanes> at(Lanes thresholds) const {
        const Lanes background =
            ~is_equal(splat<Lanes>(1) << lane_index & (next_bits() ^ pattern_.invert), Lanes{});
        const Fragment<Lanes> fill = colors_.at(thresholds);
        return {select(background, splat<Lanes>(pattern_.contrast), fill.color),
                select(background, splat<Lanes>(pattern_.opaque ? all_bits : 0), fill.covered),
                contrast == unblended ? background : Lanes{}};
    }

private:
    static Word phase(Word position, Word origin, Word period) {
        return period == 8 ? (position - origin) & 7 : (position - origin) % period;
    }

    // For eight pixels, the first in the lowest bit: what is left of the row, then its start again.
    Word next_bits() const {
        if (width_ == 8) return first_bits_ * 0x101 >> column_;
        const Word left = std::min(width_ - column_, 8U);
        const Word pair = row_[column_ / 8] | row_[(column_ + left - 1) / 8] << 8;
        return (pair >> column_ % 8 & ((1U << left) - 1)) | first_bits_ << left;
    }

    Colors colors_;
    const Pattern_State& pattern_;
    const std::uint8_t* row_;
    Word width_, column_;
    Word first_bits_; // of the row, repeated if it has fewer than eight
};

} // namespace zbuffer::ZBUFFER_ISA
