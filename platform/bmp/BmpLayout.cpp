#include "platform/bmp/BmpLayout.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/PixelBitmap.h"
#include "platform/bmp/LittleEndian.h"

namespace platform {

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte colour entries
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t Os2InfoHeaderSize = 64;  // OS/2 2.x: no masks, its own compression codes
constexpr uint32_t MasksInsideHeaderSize = 52;

enum Compression : uint32_t {
  Rgb = 0,
  Rle8 = 1,
  Rle4 = 2,
  BitFields = 3,
  Jpeg = 4,
  Png = 5,
  AlphaBitFields = 6,
};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

[[noreturn]] void Fail(const std::string& fault) {
  throw Exception("BMP: " + fault);
}

// Raw header fields, before any of them is trusted.
struct Fields {
  uint32_t pixelOffset = 0;
  uint32_t headerSize = 0;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t planes = 0;
  uint32_t bitCount = 0;
  uint32_t compression = Rgb;
  uint32_t colorsUsed = 0;
  size_t entrySize = 4;
};

Fields ReadFields(std::span<const uint8_t> file) {
  const size_t size = file.size();
  const uint8_t* p = file.data();
  if ((size >= 1 && p[0] != 'B') || (size >= 2 && p[1] != 'M')) {
    Fail("not a bitmap file (wrong signature, \"BM\" expected)");
  }
  if (size < FileHeaderSize) {
    Fail("file cut short within its file header");
  }
  if (size < FileHeaderSize + 4) {
    Fail("file cut short within its info header");
  }

  Fields f;
  f.pixelOffset = Le32(p + 10);
  f.headerSize = Le32(p + 14);
  if (f.headerSize != CoreHeaderSize && f.headerSize < InfoHeaderSize) {
    Fail("unsupported info header size " + std::to_string(f.headerSize));
  }
  if (size - FileHeaderSize < f.headerSize) {
    Fail("file cut short within its info header");
  }

  const uint8_t* h = p + FileHeaderSize;
  if (f.headerSize == CoreHeaderSize) {
    f.width = Le16(h + 4);
    f.height = Le16(h + 6);
    f.planes = Le16(h + 8);
    f.bitCount = Le16(h + 10);
    f.entrySize = 3;
  } else {
    f.width = static_cast<int32_t>(Le32(h + 4));
    f.height = static_cast<int32_t>(Le32(h + 8));
    f.planes = Le16(h + 12);
    f.bitCount = Le16(h + 14);
    f.compression = Le32(h + 16);
    f.colorsUsed = Le32(h + 32);
  }
  return f;
}

BmpPixelFormat CheckFormat(const Fields& f) {
  if (f.planes != 1) {
    Fail("number of planes is " + std::to_string(f.planes) + ", must be 1");
  }
  switch (f.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      Fail("unsupported bit count " + std::to_string(f.bitCount));
  }
  const std::string bits = std::to_string(f.bitCount) + " bits per pixel";
  switch (f.compression) {
    case Rgb:
      switch (f.bitCount) {
        case 1:
          return BmpPixelFormat::Indexed1;
        case 4:
          return BmpPixelFormat::Indexed4;
        case 8:
          return BmpPixelFormat::Indexed8;
        case 16:
          return BmpPixelFormat::Direct16;
        case 24:
          return BmpPixelFormat::Rgb24;
        default:
          return BmpPixelFormat::Direct32;
      }
    case Rle8:
      if (f.bitCount != 8) {
        Fail("RLE8 compression with " + bits + ", needs 8");
      }
      return BmpPixelFormat::Rle8;
    case Rle4:
      if (f.bitCount != 4) {
        Fail("RLE4 compression with " + bits + ", needs 4");
      }
      return BmpPixelFormat::Rle4;
    case BitFields:
      // The same code means Huffman 1D coding in the OS/2 2.x header.
      if (f.headerSize == Os2InfoHeaderSize) {
        Fail("unsupported compression: OS/2 Huffman 1D");
      }
      if (f.bitCount != 16 && f.bitCount != 32) {
        Fail("bit field compression with " + bits + ", needs 16 or 32");
      }
      return f.bitCount == 16 ? BmpPixelFormat::Direct16 : BmpPixelFormat::Direct32;
    case Jpeg:
      Fail(f.headerSize == Os2InfoHeaderSize ? "unsupported compression: OS/2 RLE24"
                                             : "unsupported compression: JPEG");
    case Png:
      Fail("unsupported compression: PNG");
    case AlphaBitFields:
      Fail("unsupported compression: alpha bit fields");
    default:
      Fail("unsupported compression " + std::to_string(f.compression));
  }
}

BmpChannelMask ChannelMask(uint32_t mask, uint32_t bitCount, const char* channel) {
  if (mask == 0) {
    return {};
  }
  const uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
  const uint32_t bits = static_cast<uint32_t>(std::popcount(mask));
  if (shift + bits != 32 - static_cast<uint32_t>(std::countl_zero(mask))) {
    Fail(std::string(channel) + " bit field mask " + Hex(mask) + " is not contiguous");
  }
  if (shift + bits > bitCount) {
    Fail(std::string(channel) + " bit field mask " + Hex(mask) + " does not fit in " +
         std::to_string(bitCount) + " bits");
  }
  return {mask, shift, bits};
}

TColor Entry(const uint8_t* e) {
  return RgbColor(e[2], e[1], e[0]);
}

}  // namespace

BmpLayout ParseBmpLayout(std::span<const uint8_t> file) {
  const Fields f = ReadFields(file);
  BmpLayout layout;
  layout.Format = CheckFormat(f);

  if (f.width <= 0) {
    Fail("width " + std::to_string(f.width) + " is not positive");
  }
  if (f.height == 0) {
    Fail("height is zero");
  }
  layout.TopDown = f.height < 0;
  const int64_t height = layout.TopDown ? -f.height : f.height;
  if (layout.TopDown &&
      (layout.Format == BmpPixelFormat::Rle8 || layout.Format == BmpPixelFormat::Rle4)) {
    Fail("a top-down image (negative height) cannot be run-length encoded");
  }
  if (!SizeFitsCaps(f.width, height)) {
    Fail("image of " + std::to_string(f.width) + " x " + std::to_string(height) +
         " pixels is too large (at most " + std::to_string(PixelBitmap::MaxSide) +
         " pixels a side and " + std::to_string(PixelBitmap::MaxPixels) + " in all)");
  }
  layout.Width = static_cast<int32_t>(f.width);
  layout.Height = static_cast<int32_t>(height);

  const size_t size = file.size();
  size_t tableStart = FileHeaderSize + f.headerSize;
  const bool direct =
      layout.Format == BmpPixelFormat::Direct16 || layout.Format == BmpPixelFormat::Direct32;
  if (direct) {
    uint32_t red = 0, green = 0, blue = 0;
    if (f.compression == BitFields) {
      // A plain info header is followed by the masks; larger ones hold them.
      const bool inside = f.headerSize >= MasksInsideHeaderSize;
      const size_t at = inside ? FileHeaderSize + InfoHeaderSize : tableStart;
      if (!inside) {
        if (size - tableStart < 12) {
          Fail("file cut short within its bit field masks");
        }
        tableStart += 12;
      }
      red = Le32(file.data() + at);
      green = Le32(file.data() + at + 4);
      blue = Le32(file.data() + at + 8);
    } else if (f.bitCount == 16) {
      red = 0x7C00, green = 0x03E0, blue = 0x001F;
    } else {
      red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    }
    layout.Red = ChannelMask(red, f.bitCount, "red");
    layout.Green = ChannelMask(green, f.bitCount, "green");
    layout.Blue = ChannelMask(blue, f.bitCount, "blue");
  }

  uint64_t entries = f.colorsUsed;
  if (entries == 0 && f.bitCount <= 8) {
    entries = uint64_t{1} << f.bitCount;
  }
  const uint64_t tableBytes = entries * f.entrySize;
  if (size - tableStart < tableBytes) {
    Fail("file cut short within its colour table of " + std::to_string(entries) + " colours");
  }
  const size_t tableEnd = tableStart + static_cast<size_t>(tableBytes);
  const size_t kept = static_cast<size_t>(std::min<uint64_t>(entries, layout.Palette.size()));
  for (size_t i = 0; i < kept; ++i) {
    layout.Palette[i] = Entry(file.data() + tableStart + i * f.entrySize);
  }

  // Writers that leave a gap before the pixels say so in the file header; an
  // offset into the headers or past the end cannot be right, so the pixels
  // are then taken to follow the colour table.
  layout.PixelOffset =
      (f.pixelOffset >= tableEnd && f.pixelOffset < size) ? f.pixelOffset : tableEnd;
  return layout;
}

}  // namespace platform
