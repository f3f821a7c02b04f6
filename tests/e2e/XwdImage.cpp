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

// One channel of a true-colour pixel: where its mask sits and how wide it
// is, for screens of other depths than 24 (5 bits a channel at depth 15,
// 5-6-5 at 16, 10 at 30).
struct Channel {
  int shift = 0;
  uint32_t max = 0;  // the mask shifted down: all the channel's bits set

  explicit Channel(uint32_t mask) {
    if (mask == 0) {
      throw std::runtime_error("xwd: a colour channel without bits");
    }
    while ((mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    max = mask;
    if ((max & (max + 1)) != 0 || max > 0xFFFF) {
      throw std::runtime_error("xwd: a colour channel whose bits are not together");
    }
  }
  // Scaled to 8 bits, rounded: full intensity stays 255.
  uint8_t Read(uint32_t pixel) const {
    const uint32_t value = (pixel >> shift) & max;
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
  }
};

}  // namespace

QImage ReadXwd(const std::string& bytes) {
  if (bytes.size() < size_t{kFieldCount} * 4) {
    throw std::runtime_error("xwd: dump shorter than its header");
  }
  const auto field = [&](Field f) { return BigEndian32(bytes, static_cast<size_t>(f) * 4); };
  const uint32_t width = field(kPixmapWidth);
  const uint32_t height = field(kPixmapHeight);
  const uint32_t stride = field(kBytesPerLine);
  const uint32_t visual = field(kVisualClass);
  if (field(kFileVersion) != 7 || field(kPixmapFormat) != kZPixmap ||
      field(kByteOrder) != kLsbFirst || (visual != kTrueColor && visual != kDirectColor)) {
    throw std::runtime_error("xwd: not a true-colour dump, low byte first");
  }
  const bool eightBitChannels =
      field(kRedMask) == 0xFF0000 && field(kGreenMask) == 0x00FF00 && field(kBlueMask) == 0x0000FF;
  if (visual == kDirectColor && !eightBitChannels) {
    throw std::runtime_error("xwd: a direct-colour dump of other than 8 bits a channel");
  }
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    throw std::runtime_error("xwd: impossible size");
  }
  // A screen with windows of several visuals comes packed in 3 bytes a
  // pixel; otherwise as the server holds it: 4 bytes, or 2 on a screen of
  // depth 15 or 16.
  const uint32_t bits = field(kBitsPerPixel);
  const uint32_t pixelBytes = bits / 8;
  if ((bits != 16 && bits != 24 && bits != 32) || stride < uint64_t{width} * pixelBytes) {
    throw std::runtime_error("xwd: " + std::to_string(bits) + " bits a pixel in rows of " +
                             std::to_string(stride) + " bytes for " + std::to_string(width) +
                             " pixels");
  }
  const std::array<Channel, 3> channels{Channel(field(kRedMask)), Channel(field(kGreenMask)),
                                        Channel(field(kBlueMask))};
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
      // Low byte first.
      const uint8_t* p = row + size_t{pixelBytes} * x;
      uint32_t pixel = 0;
      for (uint32_t b = pixelBytes; b-- > 0;) {
        pixel = pixel << 8 | p[b];
      }
      out[x] = 0xFF000000u | uint32_t{lookup[0][channels[0].Read(pixel)]} << 16 |
               uint32_t{lookup[1][channels[1].Read(pixel)]} << 8 |
               lookup[2][channels[2].Read(pixel)];
    }
  }
  return image;
}
