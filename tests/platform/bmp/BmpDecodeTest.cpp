#include <gtest/gtest.h>

#include <bit>
#include <optional>

#include "platform/base/Exception.h"
#include "platform/bmp/BmpReader.h"
#include "tests/platform/bmp/BmpVariants.h"
#include "tests/support/PixelExpect.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Header;
using bmpwrite::Image;

namespace {

class EveryVariant : public ::testing::TestWithParam<BmpVariant> {};

TEST_P(EveryVariant, DecodesPixelExactly) {
  const BmpVariant& v = GetParam();
  const std::vector<uint8_t> file = bmpwrite::Write(v.image);
  EXPECT_TRUE(PixelsAre(DecodeBmp(file), v.image.width, v.image.height, v.expected));
}

// Decoding into storage that held another picture of the same size must
// overwrite every pixel of it.
TEST_P(EveryVariant, OverwritesReusedStorage) {
  const BmpVariant& v = GetParam();
  PixelBitmap reused(v.image.width, v.image.height);
  reused.Fill(0xFF123456);
  const uint32_t* storage = reused.Data();
  DecodeBmp(bmpwrite::Write(v.image), reused);
  EXPECT_EQ(reused.Data(), storage);
  EXPECT_TRUE(PixelsAre(reused, v.image.width, v.image.height, v.expected));
}

INSTANTIATE_TEST_SUITE_P(Bmp, EveryVariant, ::testing::ValuesIn(BmpVariants()),
                         [](const auto& info) { return info.param.name; });

TEST(BmpChannelScaling, RoundsToNearest) {
  struct Case {
    uint32_t mask;  // at 16 bits, one channel under test in red
    uint32_t value;
    uint32_t red;
  };
  const Case cases[] = {
      {0x7C00, 31, 255}, {0x7C00, 16, 132},  {0x7C00, 15, 123},  {0x7C00, 1, 8},
      {0x7C00, 0, 0},    {0xFC00, 32, 130},  {0xFC00, 1, 4},     {0xF000, 8, 136},
      {0x8000, 1, 255},  {0xFF00, 200, 200}, {0xFFC0, 512, 128},
  };
  for (const Case& c : cases) {
    Image img;
    img.width = 1;
    img.height = 1;
    img.bits = 16;
    img.compression = Compression::BitFields;
    img.masks = {c.mask, 0, 0};
    img.pixels = {c.value << std::countr_zero(c.mask)};
    const PixelBitmap b = DecodeBmp(bmpwrite::Write(img));
    EXPECT_EQ(b.Pixel(0, 0), c.red << 16) << "mask " << c.mask << " value " << c.value;
  }
}

// Large 16-bit pictures go through a table of all 65536 values; every one of
// them must come out as the channel rule says, at the ends of rows whose
// width is not a multiple of 4 as well.
TEST(BmpChannelScaling, EverySixteenBitValueOfALargePicture) {
  for (const auto& [width, height] :
       {std::pair{640, 480}, std::pair{513, 512}, std::pair{515, 510}}) {
    Image img;
    img.width = width;
    img.height = height;
    img.bits = 16;
    img.compression = Compression::BitFields;
    img.masks = {0xF800, 0x07E0, 0x001F};
    std::vector<TColor> expected;
    for (uint32_t i = 0; i < static_cast<uint32_t>(width * height); ++i) {
      const uint32_t v = (i * 7) & 0xFFFF;  // 7 is odd: each value shows up
      img.pixels.push_back(v);
      expected.push_back(Expand(v >> 11, 5) << 16 | Expand((v >> 5) & 63, 6) << 8 |
                         Expand(v & 31, 5));
    }
    EXPECT_TRUE(PixelsAre(DecodeBmp(bmpwrite::Write(img)), width, height, expected))
        << width << " x " << height;
  }
}

TEST(BmpFile, OfZeroBytesIsAnEmptyPicture) {
  const PixelBitmap b = DecodeBmp(std::span<const uint8_t>());
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_TRUE(b.Empty());

  PixelBitmap reused(3, 3);
  DecodeBmp(std::span<const uint8_t>(), reused);
  EXPECT_TRUE(reused.Empty());
}

// A 2 x 2 24-bit picture, rows of 8 bytes (6 of pixels, 2 of padding),
// bottom row stored first.
Image TwoByTwo() {
  Image img;
  img.width = 2;
  img.height = 2;
  img.bits = 24;
  img.pixels = {0x112233, 0x445566,  // top
                0x778899, 0xAABBCC};
  return img;
}

TEST(BmpShortData, MissingPixelsAreBlack) {
  struct Case {
    size_t pixelBytes;  // kept of the 16
    std::vector<TColor> expected;
  };
  const Case cases[] = {
      {16, {0x112233, 0x445566, 0x778899, 0xAABBCC}},
      {14, {0x112233, 0x445566, 0x778899, 0xAABBCC}},  // the last row's padding may go
      {13, {0x112233, 0, 0x778899, 0xAABBCC}},
      {11, {0x112233, 0, 0x778899, 0xAABBCC}},
      {10, {0, 0, 0x778899, 0xAABBCC}},
      {8, {0, 0, 0x778899, 0xAABBCC}},
      {5, {0, 0, 0x778899, 0}},
      {0, {0, 0, 0, 0}},
  };
  const std::vector<uint8_t> full = bmpwrite::Write(TwoByTwo());
  const size_t headers = full.size() - 16;
  for (const Case& c : cases) {
    const std::vector<uint8_t> file(full.begin(),
                                    full.begin() + static_cast<ptrdiff_t>(headers + c.pixelBytes));
    EXPECT_TRUE(PixelsAre(DecodeBmp(file), 2, 2, c.expected)) << c.pixelBytes << " bytes";
  }
}

// Every kind of uncompressed row cut short anywhere: in the first row, at
// a row's end, inside a long row, with whole rows missing. A pixel is read
// when all its bits are in the file; the rest are black, also over storage
// that held another picture.
TEST(BmpShortData, EveryKindOfRowCutShortKeepsTheWholePixelsBeforeTheCut) {
  for (const BmpVariant& v : BmpVariants()) {
    const Image& img = v.image;
    if (img.compression == Compression::Rle8 || img.compression == Compression::Rle4) {
      continue;  // run-length codes have tests of their own
    }
    SCOPED_TRACE(v.name);
    const std::vector<uint8_t> file = bmpwrite::Write(img);
    const size_t offset = bmpwrite::Get32(file, bmpwrite::PixelOffsetAt);
    const size_t bits = img.bits;
    const size_t stride = (img.width * bits + 31) / 32 * 4;
    const size_t length = file.size() - offset;
    for (const size_t kept : {size_t{1}, stride - 1, stride, stride + stride / 2 + 1,
                              length - stride - 1, length - 1}) {
      if (kept >= length) {
        continue;
      }
      std::vector<TColor> expected = v.expected;
      for (int32_t y = 0; y < img.height; ++y) {
        const size_t fileRow = img.topDown ? y : img.height - 1 - y;
        const size_t available = kept > fileRow * stride ? kept - fileRow * stride : 0;
        for (int32_t x = 0; x < img.width; ++x) {
          if ((x + 1) * bits > 8 * available) {
            expected[static_cast<size_t>(y) * img.width + x] = clBlack;
          }
        }
      }
      PixelBitmap reused(img.width, img.height);
      reused.Fill(0xFF123456);
      DecodeBmp(std::span(file.data(), offset + kept), reused);
      EXPECT_TRUE(PixelsAre(reused, img.width, img.height, expected)) << kept << " bytes of pixels";
    }
  }
}

TEST(BmpShortData, PartialByteOfOneBitPixels) {
  Image img;
  img.width = 12;
  img.height = 1;
  img.bits = 1;
  img.palette = {0x0000FF, 0xFF0000};
  img.pixels = {1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1};
  std::vector<uint8_t> file = bmpwrite::Write(img);
  file.resize(file.size() - 3);  // one byte of pixels left: the first eight
  const TColor r = 0xFF0000, b = 0x0000FF;
  EXPECT_TRUE(PixelsAre(DecodeBmp(file), 12, 1, {r, b, r, r, b, b, r, b, 0, 0, 0, 0}));
}

// A gap between colour table and pixels, declared or not by the file header.
TEST(BmpPixelOffset, IsHonouredOnlyWhenPlausible) {
  struct Case {
    const char* what = nullptr;
    uint32_t gap = 0;
    std::optional<uint32_t> offset;  // as written; by default the true one
  };
  Image base;
  base.width = 3;
  base.height = 2;
  base.bits = 8;
  base.palette = {0x000000, 0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0xFFFFFF};
  base.pixels = {1, 2, 3, 4, 5, 6};
  const std::vector<TColor> right = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0xFFFFFF};
  const uint32_t tableEnd = 14 + 40 + 7 * 4;
  const uint32_t fileSize = tableEnd + 8;
  const Case cases[] = {
      {"gap declared", 6, std::nullopt},
      {"no gap, offset at the table's end", 0, tableEnd},
      {"no gap, offset zero", 0, 0},
      {"no gap, offset inside the headers", 0, 20},
      {"no gap, offset inside the colour table", 0, tableEnd - 4},
      {"no gap, offset at the end of the file", 0, fileSize},
      {"no gap, offset past the end", 0, 0xFFFFFFF0},
  };
  for (const Case& c : cases) {
    Image img = base;
    img.gap = c.gap;
    img.pixelOffset = c.offset;
    EXPECT_TRUE(PixelsAre(DecodeBmp(bmpwrite::Write(img)), 3, 2, right)) << c.what;
  }
  // An offset past the table's end but inside the file is honoured even when
  // it is wrong: here it skips the stored bottom row, so the top row's bytes
  // become the bottom row and the top row runs short.
  Image img = base;
  img.pixelOffset = tableEnd + 4;
  EXPECT_TRUE(
      PixelsAre(DecodeBmp(bmpwrite::Write(img)), 3, 2, {0, 0, 0, 0x102030, 0x405060, 0x708090}));
}

// Bit field masks follow a header too short to hold them and lie inside
// the larger ones; headers of sizes no writer uses are read the same way.
// Bytes no field claims are 0xFF, which read as a mask do not fit 16 bits.
TEST(BmpMasks, AreFoundWhereTheHeaderSizePutsThem) {
  Image img;
  img.width = 3;
  img.height = 2;
  img.bits = 16;
  img.compression = Compression::BitFields;
  img.masks = {0xF800, 0x07E0, 0x001F};
  img.pixels = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0xF81F};
  const std::vector<TColor> right = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF00FF};
  const std::vector<uint8_t> info = bmpwrite::Write(img);  // masks at 54, pixels at 66
  for (const uint32_t headerSize : {40u, 41u, 51u, 52u, 53u, 56u}) {
    // Pixel offsets into the headers and past the end are not believed:
    // the pixels follow the masks.
    for (const bool trueOffset : {true, false}) {
      std::vector<uint8_t> file = info;
      const auto at = static_cast<ptrdiff_t>(headerSize < 52 ? 54 : 66);
      const uint32_t filler = headerSize < 52 ? headerSize - 40 : headerSize - 52;
      file.insert(file.begin() + at, filler, 0xFF);
      bmpwrite::Put32(file, bmpwrite::HeaderSizeAt, headerSize);
      bmpwrite::Put32(file, bmpwrite::PixelOffsetAt, trueOffset ? 66 + filler : 20);
      EXPECT_TRUE(PixelsAre(DecodeBmp(file), 3, 2, right))
          << "header of " << headerSize << (trueOffset ? "" : ", pixel offset 20");
    }
  }
}

TEST(BmpCaps, LargestPictureIsRead) {
  // The largest picture, said in three bytes of RLE: end of bitmap.
  struct Case {
    int32_t width, height;
  };
  for (const Case c : {Case{16384, 1}, Case{1, 16384}, Case{16384, 4096}}) {
    Image img;
    img.width = c.width;
    img.height = c.height;
    img.bits = 8;
    img.compression = Compression::Rle8;
    img.palette = {0x00FF00};
    img.pixelData = std::vector<uint8_t>{0, 1};
    const PixelBitmap b = DecodeBmp(bmpwrite::Write(img));
    ASSERT_EQ(b.Width(), c.width);
    ASSERT_EQ(b.Height(), c.height);
    EXPECT_EQ(b.Pixel(c.width - 1, c.height - 1), 0x00FF00u);
  }
}

}  // namespace
