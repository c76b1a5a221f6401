// The vocabulary of the tables in which each family of primitives lists how its paths differ.
#pragma once

#include "core/variant.h"

#include <iterator>

namespace zbuffer {

// Where a pixel's colour comes from.
enum class Source {
    flat,               // one colour word or palette index, as it is
    flat_opaque,        // one colour word, with alpha 255
    four_candidate,     // one colour, dithered into the colour cube
    per_channel,        // the same by the other dither
    shaded,             // blue, green and red interpolated; alpha 255
    shaded_alpha,       // alpha interpolated too
    shaded_dither,      // interpolated in the colour cube, and dithered per channel
    shaded_dither_24_8, // the same, but a span steps with 8 fraction bits
};

enum class Depth {
    no_depth,
    fixed_test,     // passes when not farther, and always writes
    optional_write, // passes when not farther, and follows "ZBuffer Write"
    test_by_mode,   // follows "ZBuffer Test" and "ZBuffer Write"
};

// What a drawn pixel becomes. With alpha 255 every blend gives the colour itself.
enum class Store {
    replace,
    blend,               // the stored alpha becomes 255, even under a colour of alpha 0
    blend_unless_clear,  // the same, but alpha 0 leaves the pixel alone
    blend_keeping_alpha, // below alpha 255 the stored alpha stays
    merge,
};

// Whether merge control puts `Store::merge` in place of a path's own store.
enum class Merge {
    never,
    merges,
    merges_solid,  // only without a fill pattern
    merges_opaque, // with the colour's alpha taken as 255
};

enum class Masking { unmasked, masked, either };

using enum Source;
using enum Depth;
using enum Store;
using enum Merge;
using enum Masking;

constexpr bool is_shaded(Source source) {
    return source == shaded || source == shaded_alpha || source == shaded_dither ||
           source == shaded_dither_24_8;
}

// The key of a table row.
struct Path {
    Variant variant;
    Shading shading;
    Masking masking;
};

// The index of a path's row, or the size of the table when there is no such path.
template <typename Table>
constexpr std::size_t row_index(const Table& table, Path path) {
    std::size_t index = 0;
    for (const auto& row : table) {
        if (row.path.variant == path.variant && row.path.shading == path.shading &&
            (row.path.masking == either || row.path.masking == path.masking))
            break;
        ++index;
    }
    return index;
}

template <typename Table>
constexpr bool has_row(const Table& table, Path path) {
    return row_index(table, path) < std::size(table);
}

// For a constant, it does not compile when there is no such path.
template <typename Table>
constexpr auto row_of(const Table& table, Path path) {
    return table[row_index(table, path)];
}

} // namespace zbuffer
