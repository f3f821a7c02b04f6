#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/CpuFeatures.h"
#include "platform/base/Types.h"

#if RONDALIN_X86_64_VECTORS
#include <emmintrin.h>
#endif

namespace platform {

// Sets `count` pixels to one colour. The compilers' own fill loops store one
// pixel at a time at -O2, four times slower than memory allows.
inline void FillPixels(uint32_t* dst, size_t count, TColor colour) {
  size_t i = 0;
#if RONDALIN_X86_64_VECTORS
  if (count >= 4 && CpuHas(CpuFeature::Sse2)) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= count; i += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
    }
  }
#endif
  for (; i < count; ++i) {
    dst[i] = colour;
  }
}

}  // namespace platform
