// What lanes.h needs of an instruction set, for AVX2. lanes_baseline.h says what each one does.
#pragma once

#include "core/framework/words.h"

#include <immintrin.h>

namespace zbuffer::avx2 {

inline constexpr int lane_count = 8;
using Lanes = Word __attribute__((vector_size(32)));
inline constexpr Lanes lane_index{0, 1, 2, 3, 4, 5, 6, 7};

inline bool any(Lanes when) {
    return _mm256_movemask_epi8(__m256i(when)) != 0;
}

inline Lanes select(Lanes when, Lanes chosen, Lanes otherwise) {
    return Lanes(_mm256_blendv_ps(__m256(otherwise), __m256(chosen), __m256(when)));
}

inline Lanes multiply_short(Lanes a, Lanes b) {
    return Lanes(_mm256_mullo_epi16(__m256i(a), __m256i(b)));
}
inline Lanes multiply_short_high(Lanes a, Lanes b) {
    return Lanes(_mm256_mulhi_epu16(__m256i(a), __m256i(b)));
}

inline Lanes multiply(Lanes small, Lanes value) {
    return small * value;
}

inline Lanes times_lane_index(Lanes step) {
    return step * lane_index;
}

template <int index>
Lanes broadcast(Quad quad) {
    return Lanes(_mm256_broadcastd_epi32(
        _mm_shuffle_epi32(__m128i(quad), _MM_SHUFFLE(index, index, index, index))));
}
inline Lanes broadcast(const Lanes& lanes, int lane) {
    // As a float, straight from memory; the plain form takes a detour through an integer register.
    return Lanes(_mm256_set1_ps(__m256(lanes)[lane]));
}

inline Lanes choose(Quad quad, Lanes index) {
    return Lanes(
        _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(__m128i(quad)), __m256i(index)));
}

inline __m128i low_half(Lanes lanes) {
    return _mm256_castsi256_si128(__m256i(lanes));
}
inline __m128i high_half(Lanes lanes) {
    return _mm256_extracti128_si256(__m256i(lanes), 1);
}

template <typename Cell>
Lanes widen(__m128i cells) {
    return Lanes(sizeof(Cell) == 2 ? _mm256_cvtepu16_epi32(cells) : _mm256_cvtepu8_epi32(cells));
}
template <typename Cell>
__m128i narrow(Lanes lanes) {
    const __m128i halves = _mm_packus_epi32(low_half(lanes), high_half(lanes));
    return sizeof(Cell) == 2 ? halves : _mm_packus_epi16(halves, halves);
}

struct Double_Lanes {
    __m256d low, high;
};
inline Double_Lanes to_double(Lanes lanes) {
    return {_mm256_cvtepi32_pd(low_half(lanes)), _mm256_cvtepi32_pd(high_half(lanes))};
}
inline Lanes truncate(const Double_Lanes& values) {
    return Lanes(
        _mm256_set_m128i(_mm256_cvttpd_epi32(values.high), _mm256_cvttpd_epi32(values.low)));
}

// Here a quad is not the same as lanes, so each needs the conversions that the other has.
inline __m256d to_double(Quad quad) {
    return _mm256_cvtepi32_pd(__m128i(quad));
}
inline Quad truncate(__m256d values) {
    return Quad(_mm256_cvttpd_epi32(values));
}
inline __m256 to_float(Lanes lanes) {
    return _mm256_cvtepi32_ps(__m256i(lanes));
}
inline Lanes truncate(__m256 values) {
    return Lanes(_mm256_cvttps_epi32(values));
}

} // namespace zbuffer::avx2
