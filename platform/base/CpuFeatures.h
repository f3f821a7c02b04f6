#pragma once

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

enum class CpuFeature { Ssse3, Avx2, Avx512Vbmi };

// True when the processor runs the instructions, asked once; always false in
// a build without vector paths.
bool CpuHas(CpuFeature feature);

}  // namespace platform
