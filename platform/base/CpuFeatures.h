#pragma once

#include <atomic>
#include <cstdint>

// Vector paths are compiled only for x86-64 with GCC or Clang, where SSE2 is
// part of every processor; newer instructions are used only where the
// processor reports them. Every vector path has a plain loop beside it that
// gives the same pixels, and that loop is all other targets (32-bit x86
// among them) get.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RONDALIN_X86_64_VECTORS 1
#else
#define RONDALIN_X86_64_VECTORS 0
#endif

namespace platform {

enum class CpuFeature : uint32_t { Sse2, Ssse3, Avx2, Avx512Vbmi };

namespace cpu_detail {
// One bit per feature in use, set once at start-up. Until then it is 0, and
// code run that early takes the plain loops, which are always right.
extern std::atomic<uint32_t> InUse;
constexpr uint32_t Bit(CpuFeature feature) {
  return uint32_t{1} << static_cast<uint32_t>(feature);
}
}  // namespace cpu_detail

// True when the processor runs the instructions and their paths are not
// turned off; always false in a build without vector paths. Cheap enough to
// ask once per row.
inline bool CpuHas(CpuFeature feature) {
  return (cpu_detail::InUse.load(std::memory_order_relaxed) & cpu_detail::Bit(feature)) != 0;
}

// Turns the paths that need a feature off, or back on where the processor
// has it, so that tests can hold each vector path against its plain loop.
// Returns whether they were on. Not while another thread draws.
bool UseCpuFeature(CpuFeature feature, bool use);

}  // namespace platform
