#include "platform/bmp/BmpVectorRows.h"

#include "platform/base/CpuFeatures.h"

#if RONDALIN_X86_64_VECTORS
#include <immintrin.h>
#endif

namespace platform {

PalettePlanes::PalettePlanes(const TColor* palette) {
  for (int i = 0; i < 256; ++i) {
    Blue[i] = static_cast<uint8_t>(palette[i]);
    Green[i] = static_cast<uint8_t>(palette[i] >> 8);
    Red[i] = static_cast<uint8_t>(palette[i] >> 16);
  }
}

#if RONDALIN_X86_64_VECTORS

namespace {

// Byte permutes over 128-byte tables (VBMI): 64 palette lookups a few
// instructions each.
#define RONDALIN_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// One channel for 64 indices from its 256-byte plane: the low and high
// halves of the table by the indices' low 7 bits, chosen by the top bit.
RONDALIN_VBMI inline __m512i Lookup(__m512i index, __mmask64 upper, const uint8_t* plane) {
  const __m512i low =
      _mm512_permutex2var_epi8(_mm512_load_si512(plane), index, _mm512_load_si512(plane + 64));
  const __m512i high = _mm512_permutex2var_epi8(_mm512_load_si512(plane + 128), index,
                                                _mm512_load_si512(plane + 192));
  return _mm512_mask_blend_epi8(upper, low, high);
}

// 64 indices to 64 pixels. The unpacks below interleave within 128-bit
// lanes, leaving output vector j, lane L with the indices at 16L + 4j + t; so
// the indices are first moved there from 16j + 4L + t, where pixel order
// wants them.
RONDALIN_VBMI inline void Store64(__m512i index, const PalettePlanes& planes, uint32_t* dst) {
  alignas(64) static constexpr uint8_t Order[64] = {
      0,  1,  2,  3,  16, 17, 18, 19, 32, 33, 34, 35, 48, 49, 50, 51,  //
      4,  5,  6,  7,  20, 21, 22, 23, 36, 37, 38, 39, 52, 53, 54, 55,  //
      8,  9,  10, 11, 24, 25, 26, 27, 40, 41, 42, 43, 56, 57, 58, 59,  //
      12, 13, 14, 15, 28, 29, 30, 31, 44, 45, 46, 47, 60, 61, 62, 63};
  // The zero-masking form: GCC 12 warns about the plain one's undefined filler.
  index = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, _mm512_load_si512(Order), index);
  const __mmask64 upper = _mm512_movepi8_mask(index);
  const __m512i b = Lookup(index, upper, planes.Blue);
  const __m512i g = Lookup(index, upper, planes.Green);
  const __m512i r = Lookup(index, upper, planes.Red);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i bgLow = _mm512_unpacklo_epi8(b, g);
  const __m512i bgHigh = _mm512_unpackhi_epi8(b, g);
  const __m512i r0Low = _mm512_unpacklo_epi8(r, zero);
  const __m512i r0High = _mm512_unpackhi_epi8(r, zero);
  _mm512_storeu_si512(dst, _mm512_unpacklo_epi16(bgLow, r0Low));
  _mm512_storeu_si512(dst + 16, _mm512_unpackhi_epi16(bgLow, r0Low));
  _mm512_storeu_si512(dst + 32, _mm512_unpacklo_epi16(bgHigh, r0High));
  _mm512_storeu_si512(dst + 48, _mm512_unpackhi_epi16(bgHigh, r0High));
}

RONDALIN_VBMI int32_t Row8Vbmi(const uint8_t* src, uint32_t* dst, int32_t count,
                               const PalettePlanes& planes) {
  int32_t i = 0;
  for (; i + 64 <= count; i += 64) {
    Store64(_mm512_loadu_si512(src + i), planes, dst + i);
  }
  return i;
}

RONDALIN_VBMI int32_t Row4Vbmi(const uint8_t* src, uint32_t* dst, int32_t count,
                               const PalettePlanes& planes) {
  const __m512i lowNibble = _mm512_set1_epi16(0x0F);
  int32_t i = 0;
  for (; i + 64 <= count; i += 64) {
    // 32 bytes, each to a 16-bit word holding its high nibble, then its low.
    const __m512i bytes =
        _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i / 2)));
    const __m512i index = _mm512_or_si512(_mm512_srli_epi16(bytes, 4),
                                          _mm512_slli_epi16(_mm512_and_si512(bytes, lowNibble), 8));
    Store64(index, planes, dst + i);
  }
  return i;
}

// Four pixels a step with one byte shuffle. Each 16-byte load reads 4 bytes
// past the 12 it uses, so the steps stop 2 pixels short of the row's end.
__attribute__((target("ssse3"))) int32_t Row24Ssse3(const uint8_t* src, uint32_t* dst,
                                                    int32_t count) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int32_t i = 0;
  for (; i + 6 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + ptrdiff_t{3} * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_shuffle_epi8(v, spread));
  }
  return i;
}

}  // namespace

int32_t Row8Vector(const uint8_t* src, uint32_t* dst, int32_t count, const PalettePlanes& planes) {
  return CpuHas(CpuFeature::Avx512Vbmi) ? Row8Vbmi(src, dst, count, planes) : 0;
}

int32_t Row4Vector(const uint8_t* src, uint32_t* dst, int32_t count, const PalettePlanes& planes) {
  return CpuHas(CpuFeature::Avx512Vbmi) ? Row4Vbmi(src, dst, count, planes) : 0;
}

int32_t Row24Vector(const uint8_t* src, uint32_t* dst, int32_t count) {
  return CpuHas(CpuFeature::Ssse3) ? Row24Ssse3(src, dst, count) : 0;
}

#else

int32_t Row8Vector(const uint8_t*, uint32_t*, int32_t, const PalettePlanes&) {
  return 0;
}
int32_t Row4Vector(const uint8_t*, uint32_t*, int32_t, const PalettePlanes&) {
  return 0;
}
int32_t Row24Vector(const uint8_t*, uint32_t*, int32_t) {
  return 0;
}

#endif

}  // namespace platform
