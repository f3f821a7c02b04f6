#include "tests/e2e/XwdImage.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

// Header fields, each a 32-bit big-endian value, in the order of the format.
enum Field {
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColourCount,
  kFieldCount = 25  // window size, place and border follow
};
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kLsbFirst = 0;
constexpr uint32_t kTrueColor = 4;
constexpr uint32_t kDirectColor = 5;
// One entry of the colour table: pixel (32 bits), red, green, blue (16
// bits each), flags and a pad byte.
constexpr size_t kColourSize = 12;

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  const auto b = [&](size_t i) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint8_t HighByte16(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]);
}

}  // namespace

QImage ReadXwd(const std::string& bytes) {
  if (bytes.size() < kFieldCount * 4) {
    throw std::runtime_error("xwd: dump shorter than its header");
  }
  const auto field = [&](Field f) { return BigEndian32(bytes, static_cast<size_t>(f) * 4); };
  const uint32_t width = field(kPixmapWidth);
  const uint32_t height = field(kPixmapHeight);
  const uint32_t stride = field(kBytesPerLine);
  const uint32_t visual = field(kVisualClass);
  if (field(kFileVersion) != 7 || field(kPixmapFormat) != kZPixmap ||
      field(kByteOrder) != kLsbFirst || (visual != kTrueColor && visual != kDirectColor) ||
      field(kRedMask) != 0xFF0000 || field(kGreenMask) != 0x00FF00 ||
      field(kBlueMask) != 0x0000FF) {
    throw std::runtime_error("xwd: not a true-colour dump of 8 bits a channel, low byte first");
  }
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw std::runtime_error("xwd: impossible size");
  }
  // A screen with windows of several visuals comes packed in 3 bytes a
  // pixel; otherwise as the server holds it, in 4.
  const uint32_t bits = field(kBitsPerPixel);
  const uint32_t pixelBytes = bits / 8;
  if ((bits != 24 && bits != 32) || stride < uint64_t{width} * pixelBytes) {
    throw std::runtime_error("xwd: " + std::to_string(bits) + " bits a pixel in rows of " +
                             std::to_string(stride) + " bytes for " + std::to_string(width) +
                             " pixels");
  }
  const uint64_t tableAt = field(kHeaderSize);
  const uint64_t colours = field(kColourCount);
  const uint64_t pixelsAt = tableAt + colours * kColourSize;
  if (pixelsAt + uint64_t{stride} * height > bytes.size()) {
    throw std::runtime_error("xwd: dump shorter than its pixels");
  }
  // A direct-colour screen looks each channel up in the colour table.
  std::array<std::array<uint8_t, 256>, 3> lookup{};
  for (size_t i = 0; i < 256; ++i) {
    for (auto& channel : lookup) {
      channel[i] = static_cast<uint8_t>(i);
    }
  }
  if (visual == kDirectColor) {
    for (uint64_t c = 0; c < colours; ++c) {
      const size_t at = static_cast<size_t>(tableAt + c * kColourSize);
      const uint32_t pixel = BigEndian32(bytes, at);
      lookup[0][(pixel >> 16) & 0xFF] = HighByte16(bytes, at + 4);
      lookup[1][(pixel >> 8) & 0xFF] = HighByte16(bytes, at + 6);
      lookup[2][pixel & 0xFF] = HighByte16(bytes, at + 8);
    }
  }
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  for (uint32_t y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const uint8_t*>(bytes.data() + pixelsAt + uint64_t{stride} * y);
    auto* out = reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(y)));
    for (uint32_t x = 0; x < width; ++x) {
      // Low byte first: blue, green, red.
      const uint8_t* p = row + size_t{pixelBytes} * x;
      out[x] = 0xFF000000u | uint32_t{lookup[0][p[2]]} << 16 | uint32_t{lookup[1][p[1]]} << 8 |
               lookup[2][p[0]];
    }
  }
  return image;
}
