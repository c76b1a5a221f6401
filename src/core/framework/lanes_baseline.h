// What lanes.h needs of an instruction set, for the SSE2 that every x86-64 processor has.
#pragma once

#include "core/framework/words.h"

#include <emmintrin.h>

namespace zbuffer::baseline {

inline constexpr int lane_count = 4;
using Lanes = Quad;
inline constexpr Lanes lane_index{0, 1, 2, 3};

inline bool any(Lanes when) {
    return _mm_movemask_epi8(__m128i(when)) != 0;
}

// The low and the high 16 bits of the products of 16-bit halves.
inline Lanes multiply_short(Lanes a, Lanes b) {
    return Lanes(_mm_mullo_epi16(__m128i(a), __m128i(b)));
}
inline Lanes multiply_short_high(Lanes a, Lanes b) {
    return Lanes(_mm_mulhi_epu16(__m128i(a), __m128i(b)));
}

// `small` is below 65536, which makes up for the lack of a 32-bit multiplication.
inline Lanes multiply(Lanes small, Lanes value) {
    return multiply_short(value, small | small << 16) + (multiply_short_high(value, small) << 16);
}

// 0, step, 2 * step, ...
inline Lanes times_lane_index(Lanes step) {
    return (step & Lanes{0, all_bits, 0, all_bits}) + (step << 1 & Lanes{0, 0, all_bits, all_bits});
}

// One value of a quad, or of other lanes, in every lane.
template <int index>
Lanes broadcast(Quad quad) {
    return Lanes(_mm_shuffle_epi32(__m128i(quad), _MM_SHUFFLE(index, index, index, index)));
}
inline Lanes broadcast(const Lanes& lanes, int lane) {
    return Lanes{} + lanes[lane];
}

// For each lane, one of the first three values of a quad.
inline Lanes choose(Quad quad, Lanes index) {
    const Lanes first = broadcast<0>(quad), others = first ^ quad;
    return first ^ (broadcast<1>(others) & Lanes(index == 1)) ^
           (broadcast<2>(others) & Lanes(index == 2));
}

// Between lanes and the cells of one or two bytes at the low end of a register.
template <typename Cell>
Lanes widen(__m128i cells) {
    if constexpr (sizeof(Cell) == 1) cells = _mm_unpacklo_epi8(cells, __m128i{});
    return Lanes(_mm_unpacklo_epi16(cells, __m128i{}));
}
template <typename Cell>
__m128i narrow(Lanes lanes) {
    // Packing saturates as signed, so a 16-bit value is given its sign first.
    const auto words =
        sizeof(Cell) == 2 ? _mm_srai_epi32(__m128i(lanes << 16), 16) : __m128i(lanes);
    const __m128i halves = _mm_packs_epi32(words, words);
    return sizeof(Cell) == 2 ? halves : _mm_packus_epi16(halves, halves);
}

// Signed words in double precision, which takes twice the room.
struct Double_Lanes {
    __m128d low, high;
};
inline Double_Lanes to_double(Lanes lanes) {
    return {_mm_cvtepi32_pd(__m128i(lanes)),
            _mm_cvtepi32_pd(_mm_shuffle_epi32(__m128i(lanes), 0xEE))};
}
inline Lanes truncate(const Double_Lanes& values) {
    return Lanes(_mm_unpacklo_epi64(_mm_cvttpd_epi32(values.low), _mm_cvttpd_epi32(values.high)));
}

} // namespace zbuffer::baseline
