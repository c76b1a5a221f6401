// The arithmetic that every rasteriser shares, where a rare value could slip past a picture.
#include "core/framework/fixed_point.h"
#include "core/framework/rounding.h"
#include "tests/core/helpers.h"

#include <climits>
#include <cmath>

namespace zbuffer {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

TEST(Rounding, FloatsGoToNearestWithHalvesUpInSinglePrecision) {
    // In single precision 0.49999997 + 0.5 is rounded to 1, and 16777215 + 0.5 to 2^24, which
    // explains these two results. Values out of range stop at the limits of int, and a NaN gives
    // INT_MIN.
    const std::pair<float, int> cases[] = {
        {2.5F, 3},
        {-2.5F, -2},
        {-2.500001F, -3},
        {-0.0F, 0},
        {0.49999997F, 1},
        {-0.50000006F, 0},
        {16777215, 1 << 24},
        {3e9F, INT_MAX},
        {-infinity, INT_MIN},
        {std::nanf(""), INT_MIN},
    };
    for (const auto& [value, expected] : cases) {
        KT_DCI_Point out{};
        round_points_to_dci(std::array{KT_Point{value, value, value}}, &out);
        EXPECT_EQ((std::array{out.x, out.y, out.z}), (std::array{expected, expected, expected}))
            << value;
    }
}

TEST(Rounding, DoublesGoToNearestWithHalvesUpAndLoseTheOrigin) {
    const std::pair<double, int> cases[] = {
        {2.5, 3},        {-0.5, 0},           {-0.50000000001, -1},
        {0.49999997, 0}, {infinity, INT_MAX}, {std::nan(""), INT_MIN},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(round_to_int(value), expected) << value;

    KT_DCI_Point out{};
    // The origin is taken off before rounding: 101.4 - 100 gives 1 and 47.6 - 50 = -2.4 gives -2.
    // It has no z, so 7.5 simply becomes 8.
    round_points_d_to_dci(std::array{KT_Point_D{101.4, 47.6, 7.5}}, &out, {100, 50});
    EXPECT_EQ((std::array{out.x, out.y, out.z}), (std::array{1, -2, 8}));
}

// A product with a reciprocal goes wrong, if anywhere, at a multiple of n or just short of one.
TEST(Divisor, TruncatesExactlyLikeAnIntegerDivision) {
    testing_support::Random random(1);
    for (int n = 1; n < 65536; ++n) {
        const Divisor divisor(splat<Quad>(n));
        constexpr int largest_small = (1 << 24) - 1;
        for (const int multiple :
             {n, largest_small / n * n, random.between(1, INT_MAX / n) * n, INT_MAX / n * n}) {
            // For n = 7 and the multiple 7 these are 7, 6, -7 and -6, with the quotients 1, 0, -1
            // and 0. Both signs matter because the division truncates towards zero.
            const int values[] = {multiple, multiple - 1, -multiple, 1 - multiple};
            const Quad quotients = divisor.divide(std::bit_cast<Quad>(values));
            // This divisor is held to the exact result only up to 2^24 - 1, so the check below
            // skips it for larger multiples.
            const Quad small = divisor.for_small_values().divide(std::bit_cast<Quad>(values));
            for (int i = 0; i < 4; ++i) {
                const auto expected = static_cast<Word>(values[i] / n);
                ASSERT_TRUE(quotients[i] == expected &&
                            Divisor<Word>(n).divide(values[i]) == expected &&
                            (multiple > largest_small || small[i] == expected))
                    << values[i] << " / " << n;
            }
        }
    }
}

TEST(Lanes, DivideEveryBlendSumBy255Exactly) {
    for (Word low = 0; low <= 255 * 255; ++low) {
        // The two halves always add up to 255 * 255, so each runs through every possible sum, in
        // opposite directions. With low = 254 the halves are 64771 and 254 and must give 254 and
        // 0; a carry from one half into the other would show.
        const Word high = 255 * 255 - low;
        const Word halves = high << 16 | low, expected = high / 255 << 16 | low / 255;
        ASSERT_EQ(divide_halves_by_255(halves), expected);
        ASSERT_EQ(divide_halves_by_255(splat<Lanes>(halves))[1], expected);
    }
}

} // namespace
} // namespace zbuffer
