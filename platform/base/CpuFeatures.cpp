#include "platform/base/CpuFeatures.h"

namespace platform {

#if RONDALIN_X86_64_VECTORS

namespace {

struct Features {
  bool Ssse3;
  bool Avx2;
  bool Avx512Vbmi;  // with the AVX-512 foundation and byte-word sets it needs
};

Features Probe() {
  __builtin_cpu_init();
  return {__builtin_cpu_supports("ssse3") != 0, __builtin_cpu_supports("avx2") != 0,
          __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
              __builtin_cpu_supports("avx512vbmi")};
}

}  // namespace

bool CpuHas(CpuFeature feature) {
  static const Features features = Probe();
  switch (feature) {
    case CpuFeature::Ssse3:
      return features.Ssse3;
    case CpuFeature::Avx2:
      return features.Avx2;
    case CpuFeature::Avx512Vbmi:
      return features.Avx512Vbmi;
  }
  return false;
}

#else

bool CpuHas(CpuFeature /*feature*/) {
  return false;
}

#endif

}  // namespace platform
