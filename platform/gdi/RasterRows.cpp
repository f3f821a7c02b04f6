#include "platform/gdi/RasterRows.h"

#include <cstring>

#include "platform/base/CpuFeatures.h"

#if RONDALIN_X86_64_VECTORS
#include <immintrin.h>
#endif

namespace platform {

void CopyRow(uint32_t* d, const uint32_t* s, int32_t n) {
  std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
}

ColumnSpan CopyRowChanges(uint32_t* d, const uint32_t* s, int32_t n) {
  // Most rows of a redrawn frame are as they were: the C library's block
  // compare passes over them faster than any loop here, and writes nothing.
  if (n <= 0 || std::memcmp(d, s, static_cast<size_t>(n) * sizeof(uint32_t)) == 0) {
    return {0, 0};
  }
  // The ends are found eight pixels at a time, then pixel by pixel: a row
  // of a moving sprite differs only in a short stretch.
  constexpr int32_t Step = 8;
  constexpr size_t StepBytes = Step * sizeof(uint32_t);
  int32_t first = 0;
  while (first + Step <= n && std::memcmp(d + first, s + first, StepBytes) == 0) {
    first += Step;
  }
  while (d[first] == s[first]) {
    ++first;
  }
  int32_t last = n - 1;
  while (last - Step >= first &&
         std::memcmp(d + last - Step + 1, s + last - Step + 1, StepBytes) == 0) {
    last -= Step;
  }
  while (d[last] == s[last]) {
    --last;
  }
  CopyRow(d + first, s + first, last - first + 1);
  return {first, last + 1};
}

void CopyRowKeyed(uint32_t* d, const uint32_t* s, int32_t n, uint32_t key) {
  for (int32_t i = 0; i < n; ++i) {
    d[i] = ((s[i] ^ key) & ColourBits) != 0 ? s[i] : d[i];
  }
}

void StretchRowPortable(uint32_t* d, const uint32_t* sourceRow, const int32_t* columns, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    d[i] = sourceRow[columns[i]];
  }
}

void StretchRowKeyed(uint32_t* d, const uint32_t* sourceRow, const int32_t* columns, int32_t n,
                     uint32_t key) {
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t p = sourceRow[columns[i]];
    d[i] = ((p ^ key) & ColourBits) != 0 ? p : d[i];
  }
}

#if RONDALIN_X86_64_VECTORS
namespace {

// Eight destination pixels at a time. Unless the picture is shrunk to less
// than half, their sources lie within 16 pixels of the first, so they are
// loaded as one or two blocks of 8 and put in place by a permute; a
// scattered group, or one whose blocks would run past the end of the
// source row, is read pixel by pixel. A gather instruction would be
// simpler but is slower than plain loads on many processors.
//
// Aligned to a cache line, so that the loop's speed does not hang on what
// the linker happens to place before it: one such shift made enlarged
// frames 15 % slower with no change to this code.
__attribute__((target("avx2"), aligned(64))) void StretchRowAvx2(uint32_t* d, const uint32_t* s,
                                                                 int32_t width,
                                                                 const int32_t* columns,
                                                                 int32_t n) {
  const __m256i seven = _mm256_set1_epi32(7);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const int32_t base = columns[i];
    const int32_t span = columns[i + 7] - base;
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
    const __m256i offset = _mm256_sub_epi32(index, _mm256_set1_epi32(base));
    __m256i out;
    if (span < 8 && base + 8 <= width) {
      const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base));
      out = _mm256_permutevar8x32_epi32(block, offset);
    } else if (span < 16 && base + 16 <= width) {
      const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base));
      const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base + 8));
      const __m256i fromHigh = _mm256_cmpgt_epi32(offset, seven);
      out = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, offset),
                               _mm256_permutevar8x32_epi32(high, offset), fromHigh);
    } else {
      StretchRowPortable(d + i, s, columns + i, 8);
      continue;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
  }
  StretchRowPortable(d + i, s, columns + i, n - i);
}

}  // namespace
#endif

void StretchRow(uint32_t* d, const uint32_t* sourceRow, int32_t sourceWidth, const int32_t* columns,
                int32_t n) {
#if RONDALIN_X86_64_VECTORS
  if (CpuHas(CpuFeature::Avx2)) {
    StretchRowAvx2(d, sourceRow, sourceWidth, columns, n);
    return;
  }
#endif
  (void)sourceWidth;
  StretchRowPortable(d, sourceRow, columns, n);
}

}  // namespace platform
