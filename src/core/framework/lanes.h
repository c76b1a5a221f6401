// Unsigned 32-bit words, one at a time or side by side. The only file that knows vector
// instructions.
//
// A `Words` argument is a Word, a Quad or Lanes, so that a rule written once serves a line's single
// pixel and a span's group alike. A condition is a word with all bits set or none.
#pragma once

#include "core/framework/instruction_set.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace zbuffer {

using Word = std::uint32_t;
// Four values of one pixel, such as blue, green, red and alpha.
using Quad = Word __attribute__((vector_size(16)));
using Float_Quad = float __attribute__((vector_size(16)));

inline constexpr Word all_bits = ~Word{0};

} // namespace zbuffer

namespace zbuffer::ZBUFFER_ISA {

// Lanes hold one value of neighbouring pixels.
#ifdef ZBUFFER_AVX2
inline constexpr int lane_count = 8;
using Lanes = Word __attribute__((vector_size(32)));
inline constexpr Lanes lane_index{0, 1, 2, 3, 4, 5, 6, 7};
#define ZBUFFER_INTRINSIC(name) _mm256_##name
using Register = __m256i;
#else
inline constexpr int lane_count = 4;
using Lanes = Quad;
inline constexpr Lanes lane_index{0, 1, 2, 3};
#define ZBUFFER_INTRINSIC(name) _mm_##name
using Register = __m128i;
#endif

template <typename Words>
Words splat(Word value) {
    return Words{} + value;
}

template <typename Words>
auto as_signed(Words words) {
    if constexpr (std::integral<Words>)
        return static_cast<std::int32_t>(words);
    else
        return reinterpret_cast<decltype(words < Words{})>(words);
}

// From the result of a comparison.
template <typename Words, typename Truth>
Words condition(Truth truth) {
    if constexpr (std::integral<Words>)
        return Word{0} - Word{truth};
    else
        return reinterpret_cast<Words>(truth);
}

template <typename Words>
Words is_less_signed(Words a, Words b) {
    return condition<Words>(as_signed(a) < as_signed(b));
}

template <typename Words>
Words is_equal(Words a, Words b) {
    return condition<Words>(a == b);
}

template <typename Words>
Words select(Words when, Words chosen, Words otherwise) {
#ifdef ZBUFFER_AVX2
    if constexpr (std::same_as<Words, Lanes>)
        return Lanes(_mm256_blendv_ps(__m256(otherwise), __m256(chosen), __m256(when)));
#endif
    return (when & chosen) | (~when & otherwise);
}

template <typename Words>
Words shift_right_signed(Words words, int bits) {
    return Words(as_signed(words) >> bits);
}

inline Lanes minimum_signed(Lanes a, Lanes b) {
    return Lanes(as_signed(a) < as_signed(b) ? as_signed(a) : as_signed(b));
}

template <typename Words>
Words maximum_signed(Words a, Words b) {
    return Words(as_signed(a) > as_signed(b) ? as_signed(a) : as_signed(b));
}

inline Lanes at_least_zero(Lanes lanes) {
    return maximum_signed(lanes, Lanes{});
}

inline bool any(Lanes when) {
    return ZBUFFER_INTRINSIC(movemask_epi8)(Register(when)) != 0;
}

// A product of which only the low 16 bits count.
inline Word multiply_short(Word a, Word b) {
    return a * b;
}
inline Lanes multiply_short(Lanes a, Lanes b) {
    return Lanes(ZBUFFER_INTRINSIC(mullo_epi16)(Register(a), Register(b)));
}

// Each 16-bit half of `halves` times `factor`; both are at most 255.
inline Word scale_halves(Word halves, Word factor) {
    return halves * factor;
}
inline Lanes scale_halves(Lanes halves, Lanes factor) {
    return multiply_short(halves, factor | factor << 16);
}

// Each 16-bit half divided by 255, exactly for halves up to 255 * 255.
inline Word divide_halves_by_255(Word halves) {
    return (halves + 0x00010001 + (halves >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
}
inline Lanes divide_halves_by_255(Lanes halves) {
    const Register high =
        ZBUFFER_INTRINSIC(mulhi_epu16)(Register(halves), Register(splat<Lanes>(0x80818081)));
    return Lanes(ZBUFFER_INTRINSIC(srli_epi16)(high, 7));
}

// `small` is below 65536, which spares the baseline its slow 32-bit multiplication.
inline Lanes multiply(Lanes small, Lanes value) {
#ifdef ZBUFFER_AVX2
    return small * value;
#else
    return scale_halves(value, small) +
           (Lanes(_mm_mulhi_epu16(Register(value), Register(small))) << 16);
#endif
}

// 0, step, 2 * step, ...
inline Lanes times_lane_index(Lanes step) {
#ifdef ZBUFFER_AVX2
    return step * lane_index;
#else
    return (step & Lanes{0, all_bits, 0, all_bits}) + (step << 1 & Lanes{0, 0, all_bits, all_bits});
#endif
}

// One value of a quad in every lane.
template <int index>
Lanes broadcast(Quad quad) {
#ifdef ZBUFFER_AVX2
    const Quad four = __builtin_shufflevector(quad, quad, index, index, index, index);
    return Lanes(_mm256_broadcastd_epi32(__m128i(four)));
#else
    return __builtin_shufflevector(quad, quad, index, index, index, index);
#endif
}

// The same for one value of other lanes.
inline Lanes broadcast(const Lanes& lanes, int lane) {
#ifdef ZBUFFER_AVX2
    return Lanes(_mm256_broadcast_ss(reinterpret_cast<const float*>(&lanes) + lane));
#else
    return splat<Lanes>(lanes[lane]);
#endif
}

template <int first, int second, int third, int fourth>
Quad shuffle(Quad quad) {
    return Quad(_mm_shuffle_epi32(__m128i(quad), _MM_SHUFFLE(fourth, third, second, first)));
}

// For each lane, one of the first three values of a quad.
inline Lanes choose(Quad quad, Lanes index) {
#ifdef ZBUFFER_AVX2
    return Lanes(
        _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(__m128i(quad)), Register(index)));
#else
    const Lanes first = broadcast<0>(quad), others = first ^ quad;
    return first ^ (broadcast<1>(others) & is_equal(index, splat<Lanes>(1))) ^
           (broadcast<2>(others) & is_equal(index, splat<Lanes>(2)));
#endif
}

// The four bytes of a word, lowest first.
inline Quad unpack_bytes(Word word) {
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(word));
#ifdef ZBUFFER_AVX2
    return Quad(_mm_cvtepu8_epi32(bytes));
#else
    return Quad(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, __m128i{}), __m128i{}));
#endif
}

// The reverse, for values up to 255.
inline Word pack_bytes(Quad quad) {
    const __m128i halves = _mm_packs_epi32(__m128i(quad), __m128i(quad));
    return static_cast<Word>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
}

// Towards zero. What no int can hold, NaN included, becomes the lowest int.
inline Quad truncate(Float_Quad values) {
    return Quad(_mm_cvttps_epi32(values));
}

inline Float_Quad to_float(Quad values) {
    return _mm_cvtepi32_ps(__m128i(values));
}

#ifdef ZBUFFER_AVX2
inline Lanes truncate(__m256 values) {
    return Lanes(_mm256_cvttps_epi32(values));
}

inline __m256 to_float(Lanes values) {
    return _mm256_cvtepi32_ps(Register(values));
}
#endif

// Signed words in double precision, which takes two registers where they took one.
template <typename Words>
class Doubles {
public:
    explicit Doubles(Words words) {
        if constexpr (std::integral<Words>) {
            low_[0] = as_signed(words);
#ifdef ZBUFFER_AVX2
        } else if constexpr (std::same_as<Words, Quad>) {
            low_ = _mm256_cvtepi32_pd(__m128i(words));
        } else {
            low_ = _mm256_cvtepi32_pd(_mm256_castsi256_si128(Register(words)));
            high_ = _mm256_cvtepi32_pd(_mm256_extracti128_si256(Register(words), 1));
#else
        } else {
            low_ = _mm_cvtepi32_pd(Register(words));
            high_ = _mm_cvtepi32_pd(_mm_shuffle_epi32(Register(words), 0xEE));
#endif
        }
    }

    Words truncated() const {
        const __m128i low = ZBUFFER_INTRINSIC(cvttpd_epi32)(low_),
                      high = ZBUFFER_INTRINSIC(cvttpd_epi32)(high_);
        if constexpr (std::integral<Words>) return Quad(low)[0];
#ifdef ZBUFFER_AVX2
        else if constexpr (std::same_as<Words, Quad>)
            return Quad(low);
        else
            return Lanes(_mm256_set_m128i(high, low));
#else
        else
            return Quad(_mm_unpacklo_epi64(low, high));
#endif
    }

    friend Doubles operator*(const Doubles& a, const Doubles& b) {
        return {a.low_ * b.low_, a.high_ * b.high_};
    }
    friend Doubles operator/(double a, const Doubles& b) {
        return {a / b.low_, a / b.high_};
    }

private:
    using Half = double __attribute__((vector_size(sizeof(Lanes))));

    Doubles(Half low, Half high) : low_(low), high_(high) {}

    Half low_ = Half{} + 1, high_ = Half{} + 1;
};

// Consecutive cells of one, two or four bytes, one for each word, at any alignment.
template <typename Cell, typename Words>
Words load(const void* cells) {
    if constexpr (std::integral<Words>) {
        Cell cell;
        std::memcpy(&cell, cells, sizeof cell);
        return cell;
    } else if constexpr (sizeof(Cell) == 4) {
        Lanes lanes;
        std::memcpy(&lanes, cells, sizeof lanes);
        return lanes;
    } else {
        const __m128i packed = sizeof(Cell) * lane_count == 16
                                   ? _mm_loadu_si128(static_cast<const __m128i_u*>(cells))
                               : sizeof(Cell) * lane_count == 8
                                   ? _mm_loadu_si64(cells)
                                   : _mm_cvtsi32_si128(as_signed(load<Word, Word>(cells)));
#ifdef ZBUFFER_AVX2
        return Lanes(sizeof(Cell) == 2 ? _mm256_cvtepu16_epi32(packed)
                                       : _mm256_cvtepu8_epi32(packed));
#else
        return Lanes(_mm_unpacklo_epi16(
            sizeof(Cell) == 2 ? packed : _mm_unpacklo_epi8(packed, __m128i{}), __m128i{}));
#endif
    }
}

// Every word must fit its cell.
template <typename Cell, typename Words>
void store(void* cells, Words words) {
    if constexpr (std::integral<Words>) {
        const auto cell = static_cast<Cell>(words);
        std::memcpy(cells, &cell, sizeof cell);
    } else if constexpr (sizeof(Cell) == 4) {
        std::memcpy(cells, &words, sizeof words);
    } else {
#ifdef ZBUFFER_AVX2
        __m128i packed = _mm_packus_epi32(_mm256_castsi256_si128(Register(words)),
                                          _mm256_extracti128_si256(Register(words), 1));
#else
        // The baseline packs only with signed saturation, so a 16-bit value gets its sign first.
        const auto narrow =
            Register(sizeof(Cell) == 2 ? shift_right_signed(words << 16, 16) : words);
        __m128i packed = _mm_packs_epi32(narrow, narrow);
#endif
        if constexpr (sizeof(Cell) == 1) packed = _mm_packus_epi16(packed, packed);
        std::memcpy(cells, &packed, sizeof(Cell) * lane_count);
    }
}

// The words at signed byte offsets from `base`.
inline Lanes gather(const std::uint8_t* base, Lanes offsets) {
    Lanes words{};
    for (int lane = 0; lane < lane_count; ++lane)
        words[lane] = load<Word, Word>(base + as_signed(offsets)[lane]);
    return words;
}

#undef ZBUFFER_INTRINSIC

} // namespace zbuffer::ZBUFFER_ISA
