// Walks the pixels of a segment, with its colour and depth, through a writer.
#pragma once

#include "core/pixel_writer.h"
#include "core/request.h"
#include "lines_dci/line_stepper.h"

#include <array>

namespace zbuffer {

// Which cell of the dither matrix a pixel takes.
enum class Dither_Cell {
    by_address,     // the buffer row, and the pixel's address for the column
    by_column,      // the buffer row and column
    from_start_row, // as by address, but the first row drawn counts as the start point's device y
};
using enum Dither_Cell;

template <Source source>
class Shaded_Line_Color {
public:
    Shaded_Line_Color(const KT_Color_Cube& cube, KT_RGB32 from, KT_RGB32 to, int n)
        : cube_(cube), channels_(Fixed_Interpolator<16, Quad>::between(
                           values_of(from), values_of(to), Divisor(splat<Quad>(n)))) {}

    void advance(Word steps) { channels_.advance(steps); }

    Word at(Word threshold) const {
        if constexpr (source == shaded_dither) {
            const Quad levels = channels_.value >> 8;
            return dither_channels<Word>(cube_, levels[red], levels[green], levels[blue],
                                         threshold);
        }
        return pack_bytes(channels_.whole()) | (source == shaded ? alpha_bits : 0);
    }

private:
    Quad values_of(KT_RGB32 color) const {
        return source == shaded_dither ? cube_coordinates(cube_, color)
                                       : unpack_bytes(to_word(color));
    }

    KT_Color_Cube cube_;
    Fixed_Interpolator<16, Quad> channels_;
};

template <Source source>
struct Flat_Line_Color : Flat_Color<source> {
    Flat_Line_Color(const KT_Color_Cube& cube, KT_RGB32 from, KT_RGB32 /*to*/, int /*n*/)
        : Flat_Color<source>(cube, from) {}

    void advance(Word /*steps*/) {}
};

struct Line_End {
    KT_DCI_Point point;
    KT_RGB32 color;
};

using Segment = std::array<Line_End, 2>;

// From point k to the next. A plain polyline has no colours but `own_color`.
template <Shading shading>
Segment segment_of(const Request<shading>& polyline, int k, KT_RGB32 own_color) {
    const KT_RGB32* colors = shading == plain ? &own_color : polyline.colors_at(k);
    return {{{polyline.points[k], colors[0]},
             {polyline.points[k + 1], colors[shading == gouraud ? 1 : 0]}}};
}

// The colour and depth of a segment's current pixel.
template <Source source>
struct Line_Values {
    Line_Values(const KT_Color_Cube& cube, const Line_End& from, const Line_End& to, int length)
        : color(cube, from.color, to.color, std::max(length, 1)),
          z(init_depth_interpolator(from.point.z, to.point.z, std::max(length, 1))) {}

    void advance(Word steps) {
        color.advance(steps);
        z.advance(steps);
    }

    std::conditional_t<is_shaded(source), Shaded_Line_Color<source>, Flat_Line_Color<source>> color;
    Depth_Interpolator z;
};

// Takes device coordinates of pixels that lie in the window.
template <Write_Rule rule, Source source, Dither_Cell dither_cell>
class Line_Painter {
public:
    explicit Line_Painter(const Software_Z_Buffer& renderer)
        : writer_(renderer), dither_(renderer.dither), origin_(renderer.window_origin) {}

    // `values` stand at the segment's start.
    void rasterize_segment(const Line_Stepper& line, Step_Range steps,
                           Line_Values<source> values) const {
        int across = 0,
            error = line.bias - line.modulus; // negative until the next minor move is due
        if (steps.first > 0) {
            const std::int64_t distance = line.bias + std::int64_t{steps.first} * line.increment;
            across = static_cast<int>(distance / line.modulus);
            error = static_cast<int>(distance % line.modulus) - line.modulus;
            values.advance(steps.first);
        }
        Pixel_Cursor at = cursor(line.start.x + line.major.x * steps.first + line.minor.x * across,
                                 line.start.y + line.major.y * steps.first + line.minor.y * across);
        const Pixel_Cursor major = writer_.cursor(line.major.x, line.major.y);
        const Pixel_Cursor minor = writer_.cursor(line.minor.x, line.minor.y);
        const int dither_shift =
            dither_cell == from_start_row ? (line.start.y & 7) - (at.row & 7) : 0;

        for (int left = steps.end - steps.first; left > 0; --left) {
            write(at, values, dither_shift);
            error += line.increment;
            const int due = ~error >> 31;
            error -= line.modulus & due;
            at.advance(major, minor, due);
            values.advance(1);
        }
    }

    void draw_point(const KT_DCI_Point& point, const Line_Values<source>& values) const {
        write(cursor(point.x, point.y), values, 0);
    }

private:
    Pixel_Cursor cursor(int x, int y) const { return writer_.cursor(x - origin_.x, y - origin_.y); }

    void write(const Pixel_Cursor& at, const Line_Values<source>& values, int dither_shift) const {
        const std::uint16_t* threshold = dither_cell == by_column
                                             ? dither_.at(at.column, at.row)
                                             : dither_.at(writer_.pixel(at), at.row + dither_shift);
        writer_.write_pixel(at, values.z.whole(), values.color.at(Word{*threshold}));
    }

    Pixel_Writer<rule> writer_;
    const Dither_Table& dither_;
    KT_Int_XY origin_;
};

} // namespace zbuffer
