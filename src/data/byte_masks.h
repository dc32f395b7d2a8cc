#pragma once
// Bytes of a list told apart 16 at a time (SSE2, on every x86-64), for the
// readers that every byte of a long list passes through. Without SSE2 they
// take the general rule byte by byte instead.

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

namespace drawstat::byte_masks {

inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(char* p, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes); }
inline __m128i Equal(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }
inline __m128i Digits(__m128i bytes) {
  return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
}
// One bit for each byte of a mask, the first byte in the lowest bit.
inline uint32_t Bits(__m128i mask) { return uint32_t(_mm_movemask_epi8(mask)); }
inline uint32_t Bits(__m128i low, __m128i high) { return Bits(low) | Bits(high) << 16; }
// The bytes with every "-" made a blank.
inline __m128i DashesBlanked(__m128i bytes) {
  const __m128i dash = Equal(bytes, '-');
  return _mm_or_si128(_mm_andnot_si128(dash, bytes), _mm_and_si128(dash, _mm_set1_epi8(' ')));
}

}  // namespace drawstat::byte_masks
#endif
