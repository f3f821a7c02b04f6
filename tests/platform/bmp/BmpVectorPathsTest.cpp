#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bmp/BmpReader.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/CpuPaths.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Image;

namespace {

// Each row decoder with a vector form, and pictures that take it. Every
// random picture is decoded with the feature on and off; the pixels must be
// the same. The paths this processor cannot run are skipped, and say so.
struct VectorPath {
  const char* Name;
  CpuFeature Feature;
  uint16_t Bits;
  Compression Kind;
};

const VectorPath Paths[] = {
    {"Indexed8", CpuFeature::Avx512Vbmi, 8, Compression::Rgb},
    {"Indexed4", CpuFeature::Avx512Vbmi, 4, Compression::Rgb},
    {"Rgb24", CpuFeature::Ssse3, 24, Compression::Rgb},
    {"Plain32", CpuFeature::Sse2, 32, Compression::Rgb},
    // The fill of runs and of missing pixels.
    {"Rle8Fill", CpuFeature::Sse2, 8, Compression::Rle8},
    {"Indexed1BlackFill", CpuFeature::Sse2, 1, Compression::Rgb},
};

void PrintTo(const VectorPath& p, std::ostream* os) {
  *os << p.Name;
}

// A picture of random size, colours and pixels, its pixel data at a random
// offset from the file's start, and cut short at a random place half the time.
std::vector<uint8_t> RandomPicture(const VectorPath& path, std::mt19937& random,
                                   std::string& said) {
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  Image img;
  // Widths across several 64-pixel steps, with every tail length.
  img.width = static_cast<int32_t>(1 + below(300));
  img.height = static_cast<int32_t>(1 + below(4));
  img.bits = path.Bits;
  img.compression = path.Kind;
  img.topDown = path.Kind == Compression::Rgb && below(2) == 0;
  img.gap = below(8);
  if (path.Bits <= 8) {
    img.palette.resize(1 + below(1u << path.Bits));
    for (TColor& c : img.palette) {
      c = random() & 0xFFFFFF;
    }
  }
  const uint32_t range = path.Bits >= 24 ? 0 : 1u << path.Bits;
  for (int64_t i = 0; i < int64_t{img.width} * img.height; ++i) {
    // Runs for the RLE encoder to find, and indices past the table.
    const uint32_t raw = static_cast<uint32_t>(random());
    if (range == 0) {
      img.pixels.push_back(path.Bits == 24 ? raw & 0xFFFFFF : raw);
    } else {
      img.pixels.push_back(below(4) == 0 && i > 0 ? img.pixels.back() : raw % range);
    }
  }
  std::vector<uint8_t> file = bmpwrite::Write(img);
  const size_t offset = bmpwrite::Get32(file, bmpwrite::PixelOffsetAt);
  if (below(2) == 0) {
    file.resize(offset + below(static_cast<uint32_t>(file.size() - offset)));
  }
  said = std::to_string(img.width) + " x " + std::to_string(img.height) +
         (img.topDown ? " top-down" : "") + ", gap " + std::to_string(img.gap) + ", " +
         std::to_string(file.size() - offset) + " bytes of pixels";
  return file;
}

class VectorRows : public testing::TestWithParam<VectorPath> {};

TEST_P(VectorRows, GiveThePixelsOfThePlainLoops) {
  const VectorPath& path = GetParam();
  if (!CpuHas(path.Feature)) {
    GTEST_SKIP() << "this processor or build has no " << CpuFeatureName(path.Feature)
                 << ": the plain loop alone was run";
  }
  std::mt19937 random(20270101);
  for (int i = 0; i < 1000; ++i) {
    std::string said;
    const std::vector<uint8_t> file = RandomPicture(path, random, said);
    const PixelBitmap vector = DecodeBmp(file);
    PixelBitmap plain;
    {
      const WithoutCpuFeature off(path.Feature);
      ASSERT_FALSE(CpuHas(path.Feature));
      plain = DecodeBmp(file);
    }
    ASSERT_EQ(vector, plain) << "picture " << i << ": " << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Bmp, VectorRows, testing::ValuesIn(Paths),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
