#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/Types.h"

// Builds BMP files for tests, benchmarks and the fuzz seeds, byte by byte
// from the published layout and independently of the reader.
namespace bmpwrite {

using platform::TColor;

enum class Header : uint32_t {
  Core = 12,  // OS/2 1.x: 16-bit sizes, 3-byte colour entries
  Info = 40,
  V2 = 52,
  V3 = 56,
  Os2 = 64,
  V4 = 108,
  V5 = 124,
};

enum class Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct Image {
  int32_t width = 0;
  int32_t height = 0;
  bool topDown = false;  // rows stored top first, written with a negative height
  uint16_t bits = 24;
  Header header = Header::Info;
  Compression compression = Compression::Rgb;
  // The colour table as written.
  std::vector<TColor> palette;
  // The declared number of colours; by default 0 when the table has 2^bits
  // entries (or none), its size otherwise. Not written in a Core header.
  std::optional<uint32_t> colorsUsed;
  std::array<uint32_t, 3> masks{};  // red, green, blue, for BitFields
  // width * height values, top row first: colour indices for up to 8 bits
  // and RLE, the raw little-endian pixel for 16 and 32 bits, 0xRRGGBB for 24.
  std::vector<uint32_t> pixels;
  // Written as given in place of encoding `pixels`.
  std::optional<std::vector<uint8_t>> pixelData;
  // Filler bytes between the colour table and the pixels; the file header's
  // pixel offset points past them.
  uint32_t gap = 0;
  // The file header's pixel offset as written, in place of the true one.
  std::optional<uint32_t> pixelOffset;
};

std::vector<uint8_t> Write(const Image& image);

// A 1 KB file declaring 16384 x 4096 pixels (256 MB once decoded): a grey
// colour table and a run-length code that ends the picture at once.
std::vector<uint8_t> HugeRlePicture();

// Byte offsets of fields worth breaking, for an Info header or larger.
constexpr size_t PixelOffsetAt = 10;
constexpr size_t HeaderSizeAt = 14;
constexpr size_t WidthAt = 18;
constexpr size_t HeightAt = 22;
constexpr size_t PlanesAt = 26;
constexpr size_t BitCountAt = 28;
constexpr size_t CompressionAt = 30;
constexpr size_t ColorsUsedAt = 46;
constexpr size_t InfoEnd = 54;

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at);

// Run-length codes for rows given top first: runs of one index and literal
// stretches, an end of line after each row but the last, then end of bitmap.
std::vector<uint8_t> EncodeRle8(const std::vector<uint32_t>& pixels, int32_t width, int32_t height);
std::vector<uint8_t> EncodeRle4(const std::vector<uint32_t>& pixels, int32_t width, int32_t height);

}  // namespace bmpwrite
