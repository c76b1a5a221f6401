// Points, arrays and images of the fuzzer's choosing, allocated without a spare byte.
#pragma once

#include "fuzz/input.h"
#include "host/image.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace fuzz {

// Empty for a negative count, and then its `data` is null.
template <typename Make>
auto array_of(int count, Make make) {
    std::vector<decltype(make())> values(std::max(count, 0));
    std::ranges::generate(values, make);
    return values;
}

// Where the points of one request lie, as seen from a rectangle.
enum class Spread { inside, around, distant, wild };

inline Spread choose_spread(Input& input) {
    using enum Spread;
    return input.one_of({inside, inside, around, around, around, distant, wild, wild});
}

template <typename Number>
Number choose_coordinate(Input& input, int low, int high, Spread spread) {
    if (spread == Spread::wild && input.one_in(3))
        return static_cast<Number>(std::is_integral_v<Number> ? input.wild_int()
                                                              : input.wild_real());
    const std::int64_t margin = spread == Spread::inside                       ? 0
                                : spread == Spread::distant && input.one_in(2) ? 32000
                                                                               : 12;
    const int whole = input.between(saturated(low - margin), saturated(high + margin));
    if constexpr (std::is_integral_v<Number>) return whole;
    return static_cast<Number>(whole + input.one_of({0.0, 0.25, -0.5, 0.49999}));
}

template <typename Point>
Point choose_point(Input& input, const KT_Int_Rectangle& area, Spread spread) {
    using Number = decltype(Point::x);
    return {choose_coordinate<Number>(input, area.xmin, area.xmax, spread),
            choose_coordinate<Number>(input, area.ymin, area.ymax, spread),
            choose_coordinate<Number>(input, 0, 65535, spread)};
}

template <typename Point>
std::vector<Point> choose_points(Input& input, int count, const KT_Int_Rectangle& area) {
    const Spread spread = choose_spread(input);
    Input noise = input.noise();
    return array_of(count,
                    [&] { return choose_point<Point>(count > 8 ? noise : input, area, spread); });
}

// Pixels of any format; about half of them have the alpha of a clear or an opaque colour.
inline void fill_with_noise(std::span<std::uint8_t> bytes, Input noise) {
    const std::size_t period = std::min<std::size_t>(bytes.size(), 101);
    for (std::uint8_t& byte : bytes.first(period)) {
        const std::uint8_t any = noise.byte();
        byte = any < 64 ? 0 : any >= 192 ? 255 : static_cast<std::uint8_t>(any * 2);
    }
    for (std::size_t done = period; done < bytes.size(); done *= 2)
        std::memcpy(&bytes[done], bytes.data(), std::min(done, bytes.size() - done));
}

inline int row_size(int width, KT_Image_Format format) {
    using enum KT_Image_Format;
    return width * (format == index8 ? 1 : format == depth16 ? 2 : 4);
}

inline std::span<std::uint8_t> memory_of(const Image_Data& image) {
    if (image.height == 0) return {};
    return {image.rows_top_down[0], static_cast<std::size_t>(image.pitch) * image.height};
}

inline KT_Image_Format choose_format(Input& input) {
    using enum KT_Image_Format;
    return input.one_of({rgb32, index8, depth16, native});
}

// As asked for, at any pitch; now and then of the wrong size or format, or none at all.
inline KT_Shared_Image choose_image(Input& input, int width, int height, KT_Image_Format format) {
    switch (input.byte()) {
    case 251: return {};
    case 252: --width; break;
    case 253: --height; break;
    case 254: ++height; break;
    case 255: format = choose_format(input); break;
    }
    const int padding = input.one_of({0, 0, 0, 1, 2, 3, 5, 8});
    KT_Shared_Image image(width, height, format, row_size(std::max(width, 0), format) + padding);
    fill_with_noise(memory_of(*image), input.noise());
    return image;
}

} // namespace fuzz
