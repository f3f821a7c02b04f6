#include "tests/platform/bmp/BmpVariants.h"

#include <bit>
#include <cmath>
#include <optional>
#include <string>

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Header;
using bmpwrite::Image;

namespace {

constexpr int32_t W = 13;  // odd and not a whole number of bytes at 1 or 4 bits
constexpr int32_t H = 5;
// Rows long enough for the vector decoders' 64-pixel steps, with a tail.
constexpr int32_t WideW = 2 * 64 + 23;

// Distinct, irregular colours so a shifted or mirrored image cannot pass.
std::vector<TColor> Palette(size_t n) {
  std::vector<TColor> p;
  for (size_t i = 0; i < n; ++i) {
    p.push_back(RgbColor(static_cast<uint8_t>(17 + i * 37), static_cast<uint8_t>(250 - i * 11),
                         static_cast<uint8_t>(i * i * 3 + 1)));
  }
  return p;
}

uint32_t Mix(int32_t x, int32_t y) {
  uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  v ^= v >> 13;
  v *= 0x5bd1e995;
  return v ^ (v >> 15);
}

// Indices 0 .. range-1; for range > table size the extra ones read black.
BmpVariant Indexed(std::string name, uint16_t bits, Header header, Compression compression,
                   size_t tableSize, uint32_t range, bool topDown = false, int32_t width = W) {
  BmpVariant v{std::move(name), {}, {}};
  Image& img = v.image;
  img.width = width;
  img.height = H;
  img.topDown = topDown;
  img.bits = bits;
  img.header = header;
  img.compression = compression;
  img.palette = Palette(tableSize);
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Runs for RLE to find, broken by literal stretches.
      const uint32_t index = (x < 4 ? y : Mix(x, y)) % range;
      img.pixels.push_back(index);
      v.expected.push_back(index < tableSize ? img.palette[index] : clBlack);
    }
  }
  return v;
}

BmpVariant Rgb24(std::string name, Header header, bool topDown = false, int32_t width = W) {
  BmpVariant v{std::move(name), {}, {}};
  Image& img = v.image;
  img.width = width;
  img.height = H;
  img.topDown = topDown;
  img.bits = 24;
  img.header = header;
  v.qtAgrees = header != Header::V2 && header != Header::V3;
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const TColor c = Mix(x, y) & 0xFFFFFF;
      img.pixels.push_back(c);
      v.expected.push_back(c);
    }
  }
  return v;
}

// Pixels of 16 or 32 bits whose channels lie under the masks; bits outside
// every mask are set too, and must be ignored.
// `masks` give the meaning of the pixels; `written` are the masks the header
// holds, which plain RGB files must ignore.
BmpVariant Direct(std::string name, uint16_t bits, Header header, Compression compression,
                  std::array<uint32_t, 3> masks,
                  std::optional<std::array<uint32_t, 3>> written = {}, int32_t width = W) {
  BmpVariant v{std::move(name), {}, {}};
  Image& img = v.image;
  img.width = width;
  img.height = H;
  img.bits = bits;
  img.header = header;
  img.compression = compression;
  img.masks = written.value_or(masks);
  v.qtAgrees = true;
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t raw = Mix(x, y);
      if (bits == 16) {
        raw &= 0xFFFF;
      }
      // The first pixels hold each channel's extremes.
      if (x == 0) {
        raw = (y % 2 == 0) ? 0 : ~uint32_t{0} >> (32 - bits);
      }
      img.pixels.push_back(raw);
      TColor c = 0;
      for (int ch = 0; ch < 3; ++ch) {
        const uint32_t mask = masks[static_cast<size_t>(ch)];
        const uint32_t n = static_cast<uint32_t>(std::popcount(mask));
        v.qtAgrees = v.qtAgrees && n == 8;
        const uint32_t value = mask == 0 ? 0 : (raw & mask) >> std::countr_zero(mask);
        c |= Expand(value, n) << (16 - 8 * ch);
      }
      v.expected.push_back(c);
    }
  }
  return v;
}

const std::array<uint32_t, 3> Masks555 = {0x7C00, 0x03E0, 0x001F};
const std::array<uint32_t, 3> Masks565 = {0xF800, 0x07E0, 0x001F};
const std::array<uint32_t, 3> Masks888 = {0xFF0000, 0x00FF00, 0x0000FF};

}  // namespace

uint32_t Expand(uint32_t value, uint32_t bits) {
  if (bits == 0) {
    return 0;
  }
  const double max = std::ldexp(1.0, static_cast<int>(bits)) - 1;
  return static_cast<uint32_t>(std::lround(value * 255.0 / max));
}

std::vector<BmpVariant> BmpVariants() {
  std::vector<BmpVariant> v;
  const auto rgb = Compression::Rgb;
  v.push_back(Indexed("Bits1", 1, Header::Info, rgb, 2, 2));
  v.push_back(Indexed("Bits1Core", 1, Header::Core, rgb, 2, 2));
  v.push_back(Indexed("Bits1TopDown", 1, Header::Info, rgb, 2, 2, true));
  v.push_back(Indexed("Bits4", 4, Header::Info, rgb, 16, 16));
  v.push_back(Indexed("Bits4Core", 4, Header::Core, rgb, 16, 16));
  v.push_back(Indexed("Bits4ShortTable", 4, Header::Info, rgb, 6, 16));
  v.push_back(Indexed("Bits8", 8, Header::Info, rgb, 256, 256));
  v.push_back(Indexed("Bits8Core", 8, Header::Core, rgb, 256, 256));
  v.push_back(Indexed("Bits8ShortTable", 8, Header::Info, rgb, 3, 9));
  v.push_back(Indexed("Bits8V5", 8, Header::V5, rgb, 40, 40));
  v.push_back(Indexed("Bits8TopDown", 8, Header::Info, rgb, 256, 256, true));
  v.push_back(Indexed("Bits8Wide", 8, Header::Info, rgb, 256, 256, false, WideW));
  v.push_back(Indexed("Bits8WideShortTable", 8, Header::Info, rgb, 100, 256, false, WideW));
  v.push_back(Indexed("Bits4Wide", 4, Header::Info, rgb, 16, 16, false, WideW));
  v.push_back(Indexed("Bits4WideShortTable", 4, Header::Info, rgb, 11, 16, false, WideW));
  v.push_back(Indexed("Bits1Wide", 1, Header::Info, rgb, 2, 2, false, WideW));
  // A row of one bit past a whole word, padded to two words.
  v.push_back(Indexed("Bits1Width33", 1, Header::Info, rgb, 2, 2, false, 33));
  v.push_back(Indexed("Rle8", 8, Header::Info, Compression::Rle8, 256, 256));
  v.push_back(Indexed("Rle8FewColours", 8, Header::Info, Compression::Rle8, 5, 7));
  v.push_back(Indexed("Rle4", 4, Header::Info, Compression::Rle4, 16, 16));
  v.push_back(Indexed("Rle4ShortTable", 4, Header::V4, Compression::Rle4, 9, 16));
  v.push_back(Rgb24("Bits24", Header::Info));
  v.push_back(Rgb24("Bits24Core", Header::Core));
  v.push_back(Rgb24("Bits24TopDown", Header::Info, true));
  v.push_back(Rgb24("Bits24Wide", Header::Info, false, WideW));
  v.push_back(Rgb24("Bits24V2", Header::V2));
  v.push_back(Rgb24("Bits24V3", Header::V3));
  v.push_back(Rgb24("Bits24Os2", Header::Os2));
  v.push_back(Rgb24("Bits24V4", Header::V4));
  v.push_back(Rgb24("Bits24V5", Header::V5));
  v.push_back(Direct("Bits16", 16, Header::Info, rgb, Masks555));
  v.push_back(Direct("Bits16V5IgnoresMasks", 16, Header::V5, rgb, Masks555, Masks565));
  v.push_back(Direct("Fields16After40", 16, Header::Info, Compression::BitFields, Masks565));
  v.push_back(Direct("Fields16V5", 16, Header::V5, Compression::BitFields, Masks565));
  v.push_back(
      Direct("Fields16x444V2", 16, Header::V2, Compression::BitFields, {0x0F00, 0x00F0, 0x000F}));
  v.push_back(Direct("Fields16OneBitRed", 16, Header::V3, Compression::BitFields,
                     {0x8000, 0x7E00, 0x01F0}));
  v.push_back(Direct("Bits32", 32, Header::Info, rgb, Masks888));
  // Widths around the plain 32-bit loop's steps of 4.
  for (const int32_t width : {1, 3, 4, 7, 32, 33}) {
    v.push_back(Direct("Bits32Width" + std::to_string(width), 32, Header::Info, rgb, Masks888,
                       std::nullopt, width));
  }
  v.push_back(Direct("Bits32V5IgnoresMasks", 32, Header::V5, rgb, Masks888,
                     std::array<uint32_t, 3>{0x3FF00000, 0x000FFC00, 0x000003FF}));
  v.push_back(Direct("Fields32After40", 32, Header::Info, Compression::BitFields, Masks888));
  v.push_back(Direct("Fields32V5", 32, Header::V5, Compression::BitFields, Masks888));
  v.push_back(Direct("Fields32Bgr", 32, Header::V4, Compression::BitFields,
                     {0x000000FF, 0x0000FF00, 0x00FF0000}));
  v.push_back(Direct("Fields32Top8", 32, Header::V5, Compression::BitFields,
                     {0xFF000000, 0x00FF0000, 0x0000FF00}));
  v.push_back(Direct("Fields32x10", 32, Header::V5, Compression::BitFields,
                     {0x3FF00000, 0x000FFC00, 0x000003FF}));
  v.push_back(Direct("Fields32Wide", 32, Header::Info, Compression::BitFields,
                     {0xFFFFF000, 0x00000FC0, 0x0000003F}));
  v.push_back(Direct("Fields32NoGreen", 32, Header::V5, Compression::BitFields,
                     {0x00FF0000, 0x00000000, 0x000000FF}));
  // One channel off the plain masks: not the plain 32-bit loop.
  v.push_back(Direct("Fields32RedOff", 32, Header::Info, Compression::BitFields,
                     {0x7F0000, 0x00FF00, 0x0000FF}));
  v.push_back(Direct("Fields32GreenOff", 32, Header::Info, Compression::BitFields,
                     {0xFF0000, 0x00FE00, 0x0000FF}));
  v.push_back(Direct("Fields32BlueOff", 32, Header::Info, Compression::BitFields,
                     {0xFF0000, 0x00FF00, 0x00007F}));
  return v;
}
