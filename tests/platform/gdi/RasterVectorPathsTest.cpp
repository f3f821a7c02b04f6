#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/Raster.h"
#include "tests/support/CpuPaths.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

constexpr TRect NoClip{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};

// The raster loops with a vector form: every random draw and fill is done
// with the feature on and off, and must give the same pixels and the same
// report of what changed. The paths this processor cannot run are skipped,
// and say so.
struct VectorPath {
  const char* Name;
  CpuFeature Feature;
};

const VectorPath Paths[] = {
    {"Stretch", CpuFeature::Avx2},
    {"Fill", CpuFeature::Sse2},
};

void PrintTo(const VectorPath& p, std::ostream* os) {
  *os << p.Name;
}

PixelBitmap RandomPixels(std::mt19937& random, int32_t width, int32_t height) {
  PixelBitmap p(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Few colours, so that the key and the compare of equal rows both bite.
      p.SetPixel(x, y, static_cast<TColor>(random() % 4) * 0x404040);
    }
  }
  return p;
}

struct Outcome {
  PixelBitmap Pixels;
  TRect Drawn;
  std::vector<TRect> Changed;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

class VectorRaster : public testing::TestWithParam<VectorPath> {};

TEST_P(VectorRaster, GivesThePixelsOfThePlainLoops) {
  const VectorPath& path = GetParam();
  if (!CpuHas(path.Feature)) {
    GTEST_SKIP() << "this processor or build has no " << CpuFeatureName(path.Feature)
                 << ": the plain loop alone was run";
  }
  std::mt19937 random(20270101);
  auto in = [&](int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(random() % static_cast<uint32_t>(hi - lo + 1));
  };
  for (int i = 0; i < 1000; ++i) {
    // Sizes from a pixel to several vector steps, shrunk, enlarged or not,
    // at offsets that put either end outside either bitmap.
    const PixelBitmap src = RandomPixels(random, in(1, 120), in(1, 6));
    const PixelBitmap before = RandomPixels(random, in(1, 120), in(1, 6));
    const int32_t dstW = in(1, 160);
    const int32_t srcW = in(1, src.Width() + 4);
    const int32_t left = in(-20, before.Width());
    const int32_t top = in(-2, 2);
    const TRect drawTo = Rect(left, top, left + dstW, top + in(1, 8));
    const int32_t srcLeft = in(-3, src.Width() - 1);
    const int32_t srcTop = in(-1, src.Height() - 1);
    const TRect drawFrom = Rect(srcLeft, srcTop, srcLeft + srcW, srcTop + in(1, src.Height() + 1));
    const TRect clip = in(0, 3) == 0 ? Rect(in(0, 20), 0, in(20, 140), in(1, 6)) : NoClip;
    const std::optional<TColor> key =
        in(0, 3) == 0 ? std::optional<TColor>(0x404040) : std::optional<TColor>();
    const TRect fill =
        Rect(in(-5, before.Width()), in(-1, 3), in(-5, before.Width() + 5), in(0, 8));
    auto run = [&] {
      Outcome o{before, {}, {}};
      RasterScratch scratch;
      ChangedRows changed;
      o.Drawn = DrawPixels(o.Pixels, drawTo, clip, src, drawFrom, key, scratch, &changed);
      o.Changed.assign(changed.begin(), changed.end());
      FillArea(o.Pixels, fill, 0x123456);
      return o;
    };
    const Outcome vector = run();
    Outcome plain;
    {
      const WithoutCpuFeature off(path.Feature);
      ASSERT_FALSE(CpuHas(path.Feature));
      plain = run();
    }
    ASSERT_EQ(vector, plain) << "draw " << i << ": " << testing::PrintToString(drawFrom) << " of a "
                             << src.Width() << " x " << src.Height() << " source to "
                             << testing::PrintToString(drawTo) << " of " << before.Width() << " x "
                             << before.Height();
  }
}

INSTANTIATE_TEST_SUITE_P(Raster, VectorRaster, testing::ValuesIn(Paths),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
