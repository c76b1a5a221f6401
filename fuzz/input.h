// Turns the fuzzer's bytes into choices and numbers. A zero byte makes the tamest choice.
#pragma once

#include "host/values.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace fuzz {

inline int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

class Input {
public:
    Input(std::span<const std::uint8_t> bytes, std::uint32_t seed) : bytes_(bytes), noise_(seed) {}

    bool is_used_up() const { return bytes_.empty(); }

    // Beyond the end comes noise, which the seed decides.
    std::uint8_t byte() {
        if (is_used_up()) return static_cast<std::uint8_t>((noise_ = noise_ * 69069 + 1) >> 24);
        const std::uint8_t value = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return value;
    }

    // Endless noise for the price of two bytes, for bulk that is not worth mutating.
    Input noise() { return Input({}, between(0, 65535) * 0x9E3779B9U); }

    int between(int low, int high) {
        if (high <= low) return low;
        const std::uint64_t range = std::int64_t{high} - low;
        std::uint64_t value = 0;
        for (std::uint64_t left = range; left != 0; left >>= 8) value = value << 8 | byte();
        return static_cast<int>(low + value % (range + 1));
    }

    bool one_in(int n) { return between(1, n) == n; }

    template <typename Value>
    Value one_of(std::initializer_list<Value> values) {
        return values.begin()[between(0, static_cast<int>(values.size()) - 1)];
    }

    // Mostly beside a limit: of the guard band, a fixed-point format, the pre-clip or an int.
    int wild_int() {
        if (one_in(4)) return between(INT_MIN, INT_MAX);
        const int limit = one_of({0, 255, -4000, 28760, 32768, -32768, 65536, -65536, 1 << 24,
                                  1 << 30, -(1 << 30), INT_MAX, INT_MIN});
        return saturated(std::int64_t{limit} + between(-8, 8));
    }

    double wild_real() {
        if (!one_in(2)) return wild_int();
        const auto size = one_of<double>({3e9, 1e12, 1e20, FLT_MAX, DBL_MAX, 1e-40, INFINITY, NAN});
        return one_in(2) ? -size : size;
    }

    int mostly_between(int low, int high) { return one_in(8) ? wild_int() : between(low, high); }

    float mostly_within(int reach) {
        return static_cast<float>(one_in(16) ? wild_real() : between(-127, 127) * reach / 127.0);
    }

    // Black, white, clear and opaque each have paths of their own.
    KT_RGB32 color() {
        const auto any = static_cast<std::uint32_t>(between(INT_MIN, INT_MAX));
        return std::bit_cast<KT_RGB32>(
            one_of({any | 0xFF000000, any, any, any & 0xFFFFFF, 0xFF000000, 0xFFFFFFFF}));
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::uint32_t noise_;
};

} // namespace fuzz
