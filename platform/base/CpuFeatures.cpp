#include "platform/base/CpuFeatures.h"

namespace platform {

namespace {

// What the processor runs, asked once.
uint32_t Probe() {
#if RONDALIN_X86_64_VECTORS
  using cpu_detail::Bit;
  __builtin_cpu_init();
  uint32_t features = Bit(CpuFeature::Sse2);
  if (__builtin_cpu_supports("ssse3")) {
    features |= Bit(CpuFeature::Ssse3);
  }
  if (__builtin_cpu_supports("avx2")) {
    features |= Bit(CpuFeature::Avx2);
  }
  // With the AVX-512 foundation and byte-word sets it needs.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi")) {
    features |= Bit(CpuFeature::Avx512Vbmi);
  }
  return features;
#else
  return 0;
#endif
}

const uint32_t Present = Probe();

}  // namespace

namespace cpu_detail {
std::atomic<uint32_t> InUse{Present};
}  // namespace cpu_detail

bool UseCpuFeature(CpuFeature feature, bool use) {
  const uint32_t bit = cpu_detail::Bit(feature);
  const uint32_t before =
      use ? cpu_detail::InUse.fetch_or(bit & Present) : cpu_detail::InUse.fetch_and(~bit);
  return (before & bit) != 0;
}

}  // namespace platform
