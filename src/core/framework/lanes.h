// Words side by side: `Lanes` hold one value of each of a group of pixels, or of a batch of rows.
//
// A `Words` argument is a Word, a Quad or Lanes, so that a rule written once serves a line's single
// pixel and a span's group alike. A condition is a word with all bits set or none.
#pragma once

#include "core/framework/instruction_set.h"

#ifdef ZBUFFER_AVX2
#include "core/framework/lanes_avx2.h"
#else
#include "core/framework/lanes_baseline.h"
#endif

#include <concepts>
#include <cstdint>
#include <cstring>

namespace zbuffer::ZBUFFER_ISA {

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
    return (when & chosen) | (~when & otherwise);
}

template <typename Words>
Words shift_right_signed(Words words, int bits) {
    return Words(as_signed(words) >> bits);
}

template <typename Words>
Words minimum_signed(Words a, Words b) {
    return Words(as_signed(a) < as_signed(b) ? as_signed(a) : as_signed(b));
}

template <typename Words>
Words maximum_signed(Words a, Words b) {
    return Words(as_signed(a) > as_signed(b) ? as_signed(a) : as_signed(b));
}

inline Lanes at_least_zero(Lanes lanes) {
    return maximum_signed(lanes, Lanes{});
}

// A product of which only the low 16 bits count.
inline Word multiply_short(Word a, Word b) {
    return a * b;
}

// Each 16-bit half of `halves` times `factor`; all are at most 255.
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
    return multiply_short_high(halves + 0x00010001, splat<Lanes>(0x01010101));
}

template <int first, int second, int third, int fourth>
Quad shuffle(Quad quad) {
    return Quad(_mm_shuffle_epi32(__m128i(quad), _MM_SHUFFLE(fourth, third, second, first)));
}

// The four bytes of a word, lowest first.
inline Quad unpack_bytes(Word word) {
    const __m128i halves = _mm_unpacklo_epi8(_mm_cvtsi32_si128(as_signed(word)), __m128i{});
    return Quad(_mm_unpacklo_epi16(halves, __m128i{}));
}

// The reverse, for values up to 255.
inline Word pack_bytes(Quad quad) {
    const __m128i halves = _mm_packs_epi32(__m128i(quad), __m128i(quad));
    return static_cast<Word>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
}

// The words are signed. Truncating what no int can hold, NaN included, gives the lowest int.
inline Float_Quad to_float(Quad values) {
    return _mm_cvtepi32_ps(__m128i(values));
}
inline Quad truncate(Float_Quad values) {
    return Quad(_mm_cvttps_epi32(values));
}
inline double to_double(Word value) {
    return as_signed(value);
}
inline Word truncate(double value) {
    return static_cast<Word>(_mm_cvttsd_si32(_mm_set_sd(value)));
}

inline Double_Lanes operator*(const Double_Lanes& a, const Double_Lanes& b) {
    return {a.low * b.low, a.high * b.high};
}
inline Double_Lanes operator/(double a, const Double_Lanes& b) {
    return {a / b.low, a / b.high};
}

// Consecutive cells of one, two or four bytes, one for each word, at any alignment.
template <typename Cell, typename Words>
Words load(const void* cells) {
    if constexpr (std::integral<Words> || sizeof(Cell) == sizeof(Word)) {
        std::conditional_t<std::integral<Words>, Cell, Words> whole;
        std::memcpy(&whole, cells, sizeof whole);
        return whole;
    } else if constexpr (sizeof(Cell) * lane_count == 16) {
        return widen<Cell>(_mm_loadu_si128(static_cast<const __m128i_u*>(cells)));
    } else if constexpr (sizeof(Cell) * lane_count == 8) {
        return widen<Cell>(_mm_loadu_si64(cells));
    } else {
        return widen<Cell>(_mm_cvtsi32_si128(as_signed(load<Word, Word>(cells))));
    }
}

// Every word must fit its cell.
template <typename Cell, typename Words>
void store(void* cells, Words words) {
    if constexpr (std::integral<Words> || sizeof(Cell) == sizeof(Word)) {
        const auto whole =
            static_cast<std::conditional_t<std::integral<Words>, Cell, Words>>(words);
        std::memcpy(cells, &whole, sizeof whole);
    } else {
        const __m128i packed = narrow<Cell>(words);
        std::memcpy(cells, &packed, sizeof(Cell) * lane_count);
    }
}

// The words at signed byte offsets from `base`. The gather instruction measured no faster.
inline Lanes gather(const std::uint8_t* base, Lanes offsets) {
    Lanes words{};
    for (int lane = 0; lane < lane_count; ++lane)
        words[lane] = load<Word, Word>(base + as_signed(offsets)[lane]);
    return words;
}

} // namespace zbuffer::ZBUFFER_ISA
