// Palettes and their colour cubes.
#include "host/palette.h"

#include "standin/heap.h"
#include "standin/observer.h"

#include <algorithm>

// Supplies palettes: a list of colours that can be read by index or searched for the nearest
// match, with an optional cube that describes a regular part of the list. The cube's steps say how
// far apart neighbouring levels of a channel lie in the list, and its scales are the highest
// levels; 6 levels each give steps 36, 6 and 1 and scales of 5. The default palette puts greys
// first and such a cube after them, so the cube's base index must equal the number of greys.
KT_Color_Cube::KT_Color_Cube(const KT_Int_RGB& levels, float /*gamma*/, int first_index)
    : base_index(first_index), step_r(levels.green * levels.blue), step_g(levels.blue), step_b(1),
      scale_r(levels.red - 1), scale_g(levels.green - 1), scale_b(levels.blue - 1) {}

namespace standin {
namespace {

// Alpha takes no part. The channels are subtracted as ints, so differences may be negative; the
// largest sum, 3 * 255 * 255 = 195075, fits easily.
int squared_distance(KT_RGB32 a, KT_RGB32 b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

class Palette final : public Cloneable<Palette, KT_Palette> {
public:
    Palette(std::span<const KT_RGB32> colors, const std::optional<KT_Color_Cube>& cube)
        : colors_(colors.begin(), colors.end()), cube_(cube) {}

    // An index outside the list, negative ones included, gives opaque black.
    KT_RGB32 color(int index) const override {
        return index >= 0 && index < std::ssize(colors_) ? colors_[index] : KT_RGB32{0, 0, 0, 255};
    }

    // The search is always exact; of equally near colours the first wins.
    int closest_match(KT_RGB32 wanted, bool /*exact*/) const override {
        announce(__func__);
        const auto nearest = std::ranges::min_element(
            colors_, {}, [&](KT_RGB32 entry) { return squared_distance(entry, wanted); });
        // An empty palette gives 0, for which `color` then answers black.
        return static_cast<int>(nearest - colors_.begin());
    }

    const KT_Color_Cube* color_cube() const override { return cube_ ? &*cube_ : nullptr; }

private:
    Heap_Vector<KT_RGB32> colors_;
    std::optional<KT_Color_Cube> cube_;
};

} // namespace

KT_Holder<KT_Palette> make_palette(std::span<const KT_RGB32> colors,
                                   const std::optional<KT_Color_Cube>& cube) {
    return make<KT_Palette, Palette>(colors, cube);
}

KT_Holder<KT_Palette> default_palette() {
    constexpr int greys = 16;
    constexpr int levels = 6;
    // Spreads the levels evenly over 0 to 255, and the remainder makes them repeat. With 6 levels,
    // 1 gives 51, 5 gives 255, and 6 starts again at 0.
    const auto shade = [](int level, int of) {
        return static_cast<std::uint8_t>(level % of * 255 / (of - 1));
    };
    std::array<KT_RGB32, greys + levels * levels * levels> colors{};
    for (int i = 0; i < greys; ++i)
        colors[i] = {shade(i, greys), shade(i, greys), shade(i, greys), 255};
    // Counts in base 6, the first channel changing fastest. For i = 47 the digits are 5, 1 and 1,
    // so entry 63 is {255, 51, 51, 255}.
    for (int i = 0; i < levels * levels * levels; ++i)
        colors[greys + i] = {shade(i, levels), shade(i / levels, levels),
                             shade(i / levels / levels, levels), 255};
    return make_palette(colors, KT_Color_Cube({levels, levels, levels}, 1.0F, greys));
}

} // namespace standin
