/*
 * Decodes the pixel data of a parsed BMP into 0x00RRGGBB pixels. DecodeBmpRows picks a row decoder
 * by format, and ForEachRow finds each row in the data, works out how many of its pixels are
 * really there and blackens the rest. The row decoders check neither their count nor palette
 * indices, so the layout's palette must have an entry for every index the format can hold: 2, 16
 * or 256. Run-length formats go to DecodeBmpRle instead.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/BmpDecoders.h"

namespace {

uint32_t Load16(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

// Copied with memcpy because p need not be aligned: 24-bit pixels start at every third byte. The
// file is little-endian, hence the swap on big-endian machines.
uint32_t Load32(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}

// Each row decoder turns the first `count` pixels of a row, reading exactly
// the bytes those pixels occupy.

void Row1(const uint8_t* src, uint32_t* dst, int32_t count, const TColor* palette) {
  const TColor c0 = palette[0];
  const TColor c1 = palette[1];
  const int32_t whole = count / 8;
  for (int32_t i = 0; i < whole; ++i, dst += 8) {
    const uint32_t b = src[i];
    for (int k = 0; k < 8; ++k) dst[k] = ((b >> (7 - k)) & 1) ? c1 : c0;
  }
  // The leftmost pixel is the highest bit. For 13 pixels one whole byte is done above and the top
  // five bits of the next here; for a multiple of 8 the byte after the last is not touched.
  for (int k = 0; k < count % 8; ++k) dst[k] = ((src[whole] >> (7 - k)) & 1) ? c1 : c0;
}

void Row4(const uint8_t* src, uint32_t* dst, int32_t count, const TColor* palette) {
  const int32_t whole = count / 2;
  for (int32_t i = 0; i < whole; ++i, dst += 2) {
    dst[0] = palette[src[i] >> 4];
    dst[1] = palette[src[i] & 0x0F];
  }
  // An odd count ends in the upper half of a byte: 7 pixels take three bytes and half of src[3].
  if (count % 2 != 0) dst[0] = palette[src[whole] >> 4];
}

void Row8(const uint8_t* src, uint32_t* dst, int32_t count, const TColor* palette) {
  for (int32_t i = 0; i < count; ++i) dst[i] = palette[src[i]];
}

void Row24(const uint8_t* src, uint32_t* dst, int32_t count) {
  // Four-byte loads for all but the last pixel, which may end the data.
  for (int32_t i = 0; i + 1 < count; ++i) dst[i] = Load32(src + 3 * i) & 0xFFFFFF;
  // With 5 pixels the row has 15 bytes. Pixel 3 loads bytes 9 to 12, but a four-byte load for
  // pixel 4 would take 12 to 15, one too many.
  if (count > 0) {
    const uint8_t* p = src + 3 * (count - 1);
    dst[count - 1] = RGB(p[2], p[1], p[0]);
  }
}

void Row32Plain(const uint8_t* src, uint32_t* dst, int32_t count) {
  // The fourth byte is dropped, which keeps the top byte of the output zero.
  for (int32_t i = 0; i < count; ++i) dst[i] = Load32(src + 4 * i) & 0xFFFFFF;
}

// n-bit channel value to 8 bits, rounded to nearest: v * 255 / (2^n - 1).
uint32_t Scale(uint64_t value, uint32_t bits) {
  // Without this, max would be 0 and the division below would fail.
  if (bits == 0) return 0;
  const uint64_t max = (uint64_t{1} << bits) - 1;
  // Adding max before dividing by 2 * max rounds to nearest. For 16 in 5 bits: (8160 + 31) / 62 =
  // 132, where the exact value is 131.6. The sum needs 64 bits for wide channels.
  return static_cast<uint32_t>((value * 510 + max) / (2 * max));
}

// One channel of a bit-field pixel, scaled and moved to its place in 0x00RRGGBB.
class Channel {
 public:
  // Channels wider than this are scaled per pixel rather than tabled.
  static constexpr uint32_t MaxTableBits = 16;

  Channel(const BmpChannelMask& mask, uint32_t place) : mask_(mask), place_(place) {
    if (mask.Bits <= MaxTableBits) {
      // At most 65536 entries. A channel of 0 bits gets a single entry of 0, so it still counts as
      // tabled and adds nothing to the pixel.
      table_.resize(size_t{1} << mask.Bits);
      for (uint32_t v = 0; v < table_.size(); ++v) table_[v] = Scale(v, mask.Bits) << place;
    }
  }

  bool Tabled() const { return !table_.empty(); }
  // The mask must be one unbroken run of mask_.Bits bits starting at mask_.Shift, or the index
  // leaves the table. With mask 0x07E0 and shift 5, pixel 0xFFFF gives entry 63, which is 255
  // moved to its place.
  uint32_t Lookup(uint32_t pixel) const { return table_[(pixel & mask_.Mask) >> mask_.Shift]; }
  uint32_t Compute(uint32_t pixel) const {
    return Scale((pixel & mask_.Mask) >> mask_.Shift, mask_.Bits) << place_;
  }

 private:
  BmpChannelMask mask_;
  uint32_t place_;
  std::vector<uint32_t> table_;
};

struct Channels {
  Channel red, green, blue;
  // One channel too wide for a table sends all three through Compute, since Lookup on an empty
  // table would read out of bounds.
  bool Tabled() const { return red.Tabled() && green.Tabled() && blue.Tabled(); }
};

template <int Bytes>
uint32_t LoadPixel(const uint8_t* p) {
  if constexpr (Bytes == 2) {
    return Load16(p);
  } else {
    return Load32(p);
  }
}

template <int Bytes>
void RowDirect(const uint8_t* src, uint32_t* dst, int32_t count, const Channels& c) {
  if (c.Tabled()) {
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t v = LoadPixel<Bytes>(src + Bytes * i);
      dst[i] = c.red.Lookup(v) | c.green.Lookup(v) | c.blue.Lookup(v);
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t v = LoadPixel<Bytes>(src + Bytes * i);
      dst[i] = c.red.Compute(v) | c.green.Compute(v) | c.blue.Compute(v);
    }
  }
}

// With these masks each channel already has 8 bits and sits in its place, so scaling would change
// nothing and the quicker row decoder gives the same pixels.
bool IsPlain32(const BmpLayout& l) {
  return l.Red.Mask == 0xFF0000 && l.Green.Mask == 0x00FF00 && l.Blue.Mask == 0x0000FF;
}

uint32_t BitCount(BmpPixelFormat format) {
  switch (format) {
    case BmpPixelFormat::Indexed1:
      return 1;
    case BmpPixelFormat::Indexed4:
      return 4;
    case BmpPixelFormat::Indexed8:
      return 8;
    case BmpPixelFormat::Direct16:
      return 16;
    case BmpPixelFormat::Rgb24:
      return 24;
    default:
      return 32;
  }
}

// Walks the rows in file order and hands each its bytes; bounds are settled
// here, once per row, so the row decoders need none.
template <typename DecodeRow>
void ForEachRow(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out,
                DecodeRow decodeRow) {
  const uint64_t bits = BitCount(layout.Format);
  const uint64_t rowBits = uint64_t(layout.Width) * bits;
  // Rows are padded to four bytes: 7 pixels of 24 bits are 168 bits, so the stride is 24 bytes
  // while needed is 21.
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  const uint64_t needed = (rowBits + 7) / 8;  // padding may be missing at the very end
  for (int32_t fileRow = 0; fileRow < layout.Height; ++fileRow) {
    // Unless the layout is top-down, the first row in the file is the lowest of the picture.
    uint32_t* dst = out.Row(layout.TopDown ? fileRow : layout.Height - 1 - fileRow);
    const uint64_t start = uint64_t(fileRow) * stride;
    // A row starting past the end has 0 bytes; a plain subtraction would wrap to a huge number.
    const uint64_t available = start < data.size() ? data.size() - start : 0;
    int32_t count = layout.Width;
    // Keeps the whole pixels of a cut-off row: 10 bytes at 24 bits hold 3.
    if (available < needed) count = static_cast<int32_t>(available * 8 / bits);
    if (count > 0) decodeRow(data.data() + start, dst, count);
    // Blackens what the data did not reach, missing rows included, so a reused bitmap keeps none
    // of its former pixels.
    std::fill(dst + count, dst + layout.Width, clBlack);
  }
}

}  // namespace

void DecodeBmpRows(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out) {
  const TColor* palette = layout.Palette.data();
  switch (layout.Format) {
    case BmpPixelFormat::Indexed1:
      ForEachRow(layout, data, out,
                 [&](const uint8_t* s, uint32_t* d, int32_t n) { Row1(s, d, n, palette); });
      break;
    case BmpPixelFormat::Indexed4:
      ForEachRow(layout, data, out,
                 [&](const uint8_t* s, uint32_t* d, int32_t n) { Row4(s, d, n, palette); });
      break;
    case BmpPixelFormat::Indexed8:
      ForEachRow(layout, data, out,
                 [&](const uint8_t* s, uint32_t* d, int32_t n) { Row8(s, d, n, palette); });
      break;
    case BmpPixelFormat::Rgb24:
      ForEachRow(layout, data, out, Row24);
      break;
    case BmpPixelFormat::Direct32:
      if (IsPlain32(layout)) {
        ForEachRow(layout, data, out, Row32Plain);
        break;
      }
      [[fallthrough]];
    case BmpPixelFormat::Direct16: {
      // Built once for the picture, as filling the tables for every row would be costly. The
      // places 16, 8 and 0 put red, green and blue into separate bytes, so RowDirect can join them
      // with a plain or.
      const Channels channels{Channel(layout.Red, 16), Channel(layout.Green, 8),
                              Channel(layout.Blue, 0)};
      if (layout.Format == BmpPixelFormat::Direct16) {
        ForEachRow(layout, data, out, [&](const uint8_t* s, uint32_t* d, int32_t n) {
          RowDirect<2>(s, d, n, channels);
        });
      } else {
        ForEachRow(layout, data, out, [&](const uint8_t* s, uint32_t* d, int32_t n) {
          RowDirect<4>(s, d, n, channels);
        });
      }
      break;
    }
    // Run-length rows have no fixed stride, so ForEachRow cannot find them.
    case BmpPixelFormat::Rle8:
    case BmpPixelFormat::Rle4:
      DecodeBmpRle(layout, data, out);
      break;
  }
}
