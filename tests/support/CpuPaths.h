#pragma once

#include <string>

#include "platform/base/CpuFeatures.h"

// Tests that hold a vector path against its plain loop turn the path's
// feature off and on around the same work.

// A feature's paths off for the lifetime of this object, then as they were.
class WithoutCpuFeature {
 public:
  explicit WithoutCpuFeature(platform::CpuFeature feature)
      : feature_(feature), was_(platform::UseCpuFeature(feature, false)) {}
  ~WithoutCpuFeature() { platform::UseCpuFeature(feature_, was_); }
  WithoutCpuFeature(const WithoutCpuFeature&) = delete;
  WithoutCpuFeature& operator=(const WithoutCpuFeature&) = delete;

 private:
  platform::CpuFeature feature_;
  bool was_;
};

inline std::string CpuFeatureName(platform::CpuFeature feature) {
  switch (feature) {
    case platform::CpuFeature::Sse2:
      return "SSE2";
    case platform::CpuFeature::Ssse3:
      return "SSSE3";
    case platform::CpuFeature::Avx2:
      return "AVX2";
    case platform::CpuFeature::Avx512Vbmi:
      return "AVX-512 VBMI";
  }
  return "?";
}
