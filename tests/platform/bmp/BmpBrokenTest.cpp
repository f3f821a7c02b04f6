#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/Exception.h"
#include "platform/bmp/BmpReader.h"
#include "tests/support/BmpWriter.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Header;
using bmpwrite::Image;
using bmpwrite::Put16;
using bmpwrite::Put32;
using Bytes = std::vector<uint8_t>;

namespace {

Image Small(uint16_t bits, Compression compression = Compression::Rgb,
            Header header = Header::Info) {
  Image img;
  img.width = 4;
  img.height = 2;
  img.bits = bits;
  img.header = header;
  img.compression = compression;
  if (bits <= 8) {
    img.palette.assign(size_t{1} << bits, 0x336699);
  }
  if (compression == Compression::BitFields) {
    img.masks = {0xF800, 0x07E0, 0x001F};
  }
  img.pixels.assign(8, 1);
  return img;
}

Bytes Cut(Bytes file, size_t size) {
  file.resize(size);
  return file;
}

struct Broken {
  std::string name;
  Bytes file;
  std::string message;  // a part of the exception's text
};

std::vector<Broken> BrokenFiles() {
  const Bytes good8 = bmpwrite::Write(Small(8));  // table at 54, 1024 bytes
  const Bytes good24 = bmpwrite::Write(Small(24));
  auto patched = [](Bytes file, const std::function<void(Bytes&)>& patch) {
    patch(file);
    return file;
  };
  auto field16 = [&](size_t at, uint16_t value, const Bytes& base = {}) {
    return patched(base.empty() ? bmpwrite::Write(Small(24)) : base,
                   [&](Bytes& f) { Put16(f, at, value); });
  };
  auto field32 = [&](size_t at, uint32_t value, const Bytes& base = {}) {
    return patched(base.empty() ? bmpwrite::Write(Small(24)) : base,
                   [&](Bytes& f) { Put32(f, at, value); });
  };
  const Bytes fields16 = bmpwrite::Write(Small(16, Compression::BitFields));
  const Bytes fields16V5 = bmpwrite::Write(Small(16, Compression::BitFields, Header::V5));
  const Bytes rle8 = bmpwrite::Write(Small(8, Compression::Rle8));
  const Bytes rle4 = bmpwrite::Write(Small(4, Compression::Rle4));
  const Bytes core8 = bmpwrite::Write(Small(8, Compression::Rgb, Header::Core));
  const char* signature = "wrong signature";
  const char* fileHeader = "cut short within its file header";
  const char* infoHeader = "cut short within its info header";
  const char* table = "cut short within its colour table";
  const char* tooLarge = "too large";

  return {
      {"OneByteNotB", {'X'}, signature},
      {"JustB", {'B'}, fileHeader},
      {"SignatureBA", patched(good24, [](Bytes& f) { f[1] = 'A'; }), signature},
      {"SignatureXM", patched(good24, [](Bytes& f) { f[0] = 'X'; }), signature},
      {"TwoBytes", Cut(good24, 2), fileHeader},
      {"TwoBytesBA", {'B', 'A'}, signature},
      {"FourteenBytes", Cut(good24, 14), infoHeader},
      {"SeventeenBytes", Cut(good24, 17), infoHeader},
      {"EighteenBytes", Cut(good24, 18), infoHeader},
      {"SignaturePng", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, signature},
      {"ThirteenBytes", Cut(good24, 13), fileHeader},
      {"NoHeaderSize", Cut(good24, 16), infoHeader},
      {"InfoHeaderCut", Cut(good24, 40), infoHeader},
      {"CoreHeaderCut", Cut(core8, 20), infoHeader},
      {"V5HeaderCut", Cut(fields16V5, 14 + 100), infoHeader},
      {"HeaderSizeZero", field32(14, 0), "info header size 0"},
      {"HeaderSize16", field32(14, 16), "info header size 16"},
      {"HeaderSize39", field32(14, 39), "info header size 39"},
      {"HeaderSizeHuge", field32(14, 0xFFFFFFFF), infoHeader},
      {"MasksCut", Cut(fields16, 54 + 8), "cut short within its bit field masks"},
      {"TableCut", Cut(good8, 54 + 1023), table},
      {"TableOfFourBillion", field32(46, 0xFFFFFFFF, good8), table},
      {"CoreTableCut", Cut(core8, 26 + 3 * 256 - 1), table},
      {"Planes0", field16(26, 0), "planes is 0, must be 1"},
      {"Planes2", field16(26, 2), "planes is 2, must be 1"},
      {"CorePlanes3", field16(22, 3, core8), "planes is 3, must be 1"},
      {"Bits0", field16(28, 0), "unsupported bit count 0"},
      {"Bits2", field16(28, 2), "unsupported bit count 2"},
      {"Bits64", field16(28, 64), "unsupported bit count 64"},
      {"Jpeg", field32(30, 4), "JPEG"},
      {"Png", field32(30, 5), "PNG"},
      {"AlphaBitFields", field32(30, 6), "alpha bit fields"},
      {"Cmyk", field32(30, 11), "unsupported compression 11"},
      {"Os2Huffman",
       patched(bmpwrite::Write(Small(24, Compression::Rgb, Header::Os2)),
               [](Bytes& f) { Put32(f, 30, 3); }),
       "Huffman"},
      {"Os2Rle24",
       patched(bmpwrite::Write(Small(24, Compression::Rgb, Header::Os2)),
               [](Bytes& f) { Put32(f, 30, 4); }),
       "RLE24"},
      {"Rle8At4Bits", field16(28, 4, rle8), "RLE8 compression with 4 bits per pixel"},
      {"Rle4At8Bits", field16(28, 8, rle4), "RLE4 compression with 8 bits per pixel"},
      {"BitFieldsAt24", field32(30, 3), "bit field compression with 24 bits per pixel"},
      {"BitFieldsAt8", field32(30, 3, good8), "bit field compression with 8 bits"},
      {"MaskWithHole", field32(54, 0xF000 | 0x0100, fields16), "0x0000F100 is not contiguous"},
      {"MaskPast16Bits", field32(58, 0x1F800, fields16), "does not fit in 16 bits"},
      {"WidthZero", field32(18, 0), "width 0 is not positive"},
      {"WidthNegative", field32(18, static_cast<uint32_t>(-4)), "width -4 is not positive"},
      {"CoreWidthZero", field16(18, 0, core8), "width 0 is not positive"},
      {"HeightZero", field32(22, 0), "height is zero"},
      {"Rle8TopDown", field32(22, static_cast<uint32_t>(-2), rle8), "top-down"},
      {"Rle4TopDown", field32(22, static_cast<uint32_t>(-2), rle4), "top-down"},
      {"Width16385", field32(18, 16385), tooLarge},
      {"HeightMinus16385", field32(22, static_cast<uint32_t>(-16385)), tooLarge},
      {"HeightMostNegative", field32(22, 0x80000000), tooLarge},
      {"WidthMaxInt", field32(18, 0x7FFFFFFF), tooLarge},
      {"PixelCountPastCap",
       patched(good24, [](Bytes& f) { Put32(f, 18, 16384), Put32(f, 22, 4097); }),
       "16384 x 4097 pixels is too large"},
      {"CoreTooWide", field16(18, 20000, core8), tooLarge},
  };
}

void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.name;
}

class BrokenFile : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFile, IsRefusedNamingTheFault) {
  const Broken& b = GetParam();
  PixelBitmap kept(2, 1);
  kept.Fill(0x123456);
  try {
    DecodeBmp(b.file, kept);
    FAIL() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(b.message), std::string::npos) << e.Message();
  }
  EXPECT_EQ(kept.Width(), 2);
  EXPECT_EQ(kept.Pixel(1, 0), 0x123456u);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BrokenFile, ::testing::ValuesIn(BrokenFiles()),
                         [](const auto& info) { return info.param.name; });

// Every prefix of a good file is either refused cleanly or read; none may
// touch memory outside the file (the sanitizer build checks that).
TEST(BmpTruncation, EveryPrefixIsRefusedOrRead) {
  for (const Image& img :
       {Small(1), Small(4), Small(8), Small(16, Compression::BitFields),
        Small(16, Compression::BitFields, Header::V5), Small(24), Small(8, Compression::Rle8),
        Small(4, Compression::Rle4), Small(8, Compression::Rgb, Header::Core)}) {
    const Bytes file = bmpwrite::Write(img);
    size_t firstRead = 0;
    for (size_t n = 1; n <= file.size(); ++n) {
      try {
        const PixelBitmap b = DecodeBmp(std::span(file.data(), n));
        EXPECT_EQ(b.Width(), 4);
        if (firstRead == 0) {
          firstRead = n;
        }
      } catch (const Exception&) {
        EXPECT_EQ(firstRead, 0u) << "refused " << n << " bytes after reading fewer";
      }
    }
    // Headers and the colour table are needed; the pixels are not.
    const uint32_t pixelOffset = bmpwrite::Get32(file, bmpwrite::PixelOffsetAt);
    EXPECT_EQ(firstRead, pixelOffset) << img.bits << " bits";
  }
}

}  // namespace
