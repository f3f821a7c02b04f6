/*
 * Builds small uncompressed BMP files in memory and lets callers spoil them. Headers fills in the
 * fields, the picture functions append colour table and pixels in file order, and Put16, Put32 and
 * Prefix then overwrite fields or cut the bytes short.
 */
#include "tests/e2e/BmpBytes.h"

#include <stdexcept>

namespace BmpBytes {
namespace {

Bytes Headers(int32_t width, int32_t height, uint16_t bitCount, uint32_t tableBytes,
              uint32_t pixelBytes) {
  Bytes b(kHeadersEnd, 0);
  b[0] = 'B';
  b[1] = 'M';
  const uint32_t offset = kHeadersEnd + tableBytes;
  Put32(b, 2, offset + pixelBytes);
  Put32(b, 10, offset);
  Put32(b, 14, 40);
  Put32(b, kWidth, static_cast<uint32_t>(width));
  Put32(b, kHeight, static_cast<uint32_t>(height));
  Put16(b, kPlanes, 1);
  Put16(b, kBitCount, bitCount);
  Put32(b, 34, pixelBytes);
  return b;
}

uint32_t RowBytes(int32_t width, int bits) {
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives
  // 3, so the row takes 12 bytes.
  return ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
}

}  // namespace

Bytes Rgb24(int32_t width, int32_t height) {
  const uint32_t pixels = RowBytes(width, 24) * static_cast<uint32_t>(height);
  Bytes b = Headers(width, height, 24, 0, pixels);
  b.resize(b.size() + pixels, 0x80);
  return b;
}

Bytes Indexed8(int32_t width, int32_t height) {
  const uint32_t pixels = RowBytes(width, 8) * static_cast<uint32_t>(height);
  Bytes b = Headers(width, height, 8, 256 * 4, pixels);
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<uint8_t>(i);
    b.insert(b.end(), {v, v, v, 0});
  }
  b.resize(b.size() + pixels, 0x01);
  return b;
}

void Put16(Bytes& bytes, size_t at, uint16_t value) {
  // Low byte first, as BMP stores its numbers. at() throws std::out_of_range when the position
  // lies past the end.
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

Bytes Prefix(const Bytes& bytes, size_t length) {
  if (length > bytes.size()) {
    throw std::invalid_argument("prefix longer than the file");
  }
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace BmpBytes
