#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/CpuFeatures.h"
#include "platform/base/PixelFill.h"
#include "platform/bmp/BmpDecoders.h"
#include "platform/bmp/BmpVectorRows.h"
#include "platform/bmp/LittleEndian.h"

// Newer instructions than SSE2 are in BmpVectorRows, used where the
// processor has them.
#if RONDALIN_X86_64_VECTORS
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Each row decoder turns the first `count` pixels of a row, reading exactly
// the bytes those pixels occupy. Source and destination never overlap.

// Every byte of a 1-bit or 4-bit row spelled out as its 8 or 2 pixels, so a
// byte costs one table copy rather than a lookup per pixel.
template <int PixelsPerByte>
struct ByteTable {
  explicit ByteTable(const TColor* palette) {
    constexpr int bits = 8 / PixelsPerByte;
    constexpr uint32_t mask = (1u << bits) - 1;
    for (uint32_t b = 0; b < 256; ++b) {
      for (int k = 0; k < PixelsPerByte; ++k) {
        pixels[b][k] = palette[(b >> (8 - bits * (k + 1))) & mask];
      }
    }
  }
  TColor pixels[256][PixelsPerByte] = {};
};

template <int PixelsPerByte>
void RowPacked(const uint8_t* __restrict src, uint32_t* __restrict dst, int32_t count,
               const ByteTable<PixelsPerByte>& table) {
  const int32_t whole = count / PixelsPerByte;
  for (int32_t i = 0; i < whole; ++i, dst += PixelsPerByte) {
    std::memcpy(dst, table.pixels[src[i]], sizeof table.pixels[0]);
  }
  const int32_t rest = count % PixelsPerByte;
  if (rest > 0) {
    std::memcpy(dst, table.pixels[src[whole]], rest * sizeof(TColor));
  }
}

void Row8(const uint8_t* __restrict src, uint32_t* __restrict dst, int32_t count,
          const TColor* __restrict palette) {
  // Unrolled by hand: the compiler keeps four independent lookups in flight.
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint8_t a = src[i], b = src[i + 1], c = src[i + 2], d = src[i + 3];
    dst[i] = palette[a];
    dst[i + 1] = palette[b];
    dst[i + 2] = palette[c];
    dst[i + 3] = palette[d];
  }
  for (; i < count; ++i) {
    dst[i] = palette[src[i]];
  }
}

void Row24Scalar(const uint8_t* __restrict src, uint32_t* __restrict dst, int32_t count) {
  // Four pixels from three four-byte words: B0G0R0B1 G1R1B2G2 R2B3G3R3.
  int32_t i = 0;
  for (; i + 4 <= count; i += 4, src += 12) {
    const uint32_t w0 = Le32(src);
    const uint32_t w1 = Le32(src + 4);
    const uint32_t w2 = Le32(src + 8);
    dst[i] = w0 & 0xFFFFFF;
    dst[i + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
    dst[i + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
    dst[i + 3] = w2 >> 8;
  }
  for (; i < count; ++i, src += 3) {
    dst[i] = RgbColor(src[2], src[1], src[0]);
  }
}

void Row24(const uint8_t* __restrict src, uint32_t* __restrict dst, int32_t count) {
  const int32_t done = Row24Vector(src, dst, count);
  Row24Scalar(src + ptrdiff_t{3} * done, dst + done, count - done);
}

void Row32Plain(const uint8_t* __restrict src, uint32_t* __restrict dst, int32_t count) {
  int32_t i = 0;
#if RONDALIN_X86_64_VECTORS
  if (CpuHas(CpuFeature::Sse2)) {
    const __m128i colour = _mm_set1_epi32(0xFFFFFF);
    for (; i + 4 <= count; i += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + ptrdiff_t{4} * i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(v, colour));
    }
  }
#endif
  for (; i < count; ++i) {
    dst[i] = Le32(src + ptrdiff_t{4} * i) & 0xFFFFFF;
  }
}

// n-bit channel value to 8 bits, rounded to nearest: v * 255 / (2^n - 1).
uint32_t Scale(uint64_t value, uint32_t bits) {
  if (bits == 0) {
    return 0;
  }
  const uint64_t max = (uint64_t{1} << bits) - 1;
  return static_cast<uint32_t>((value * 510 + max) / (2 * max));
}

// One channel of a bit-field pixel, scaled and moved to its place in 0x00RRGGBB.
class Channel {
 public:
  // Channels wider than this are scaled per pixel rather than tabled.
  static constexpr uint32_t MaxTableBits = 16;

  Channel(const BmpChannelMask& mask, uint32_t place) : mask_(mask), place_(place) {
    if (mask.Bits <= MaxTableBits) {
      table_.resize(size_t{1} << mask.Bits);
      for (uint32_t v = 0; v < table_.size(); ++v) {
        table_[v] = Scale(v, mask.Bits) << place;
      }
    }
  }

  bool Tabled() const { return !table_.empty(); }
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
  bool Tabled() const { return red.Tabled() && green.Tabled() && blue.Tabled(); }
};

template <int Bytes>
uint32_t LoadPixel(const uint8_t* p) {
  if constexpr (Bytes == 2) {
    return Le16(p);
  } else {
    return Le32(p);
  }
}

template <int Bytes>
void RowDirect(const uint8_t* src, uint32_t* dst, int32_t count, const Channels& c) {
  if (c.Tabled()) {
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t v = LoadPixel<Bytes>(src + ptrdiff_t{Bytes} * i);
      dst[i] = c.red.Lookup(v) | c.green.Lookup(v) | c.blue.Lookup(v);
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t v = LoadPixel<Bytes>(src + ptrdiff_t{Bytes} * i);
      dst[i] = c.red.Compute(v) | c.green.Compute(v) | c.blue.Compute(v);
    }
  }
}

// From this many pixels on, a table of all 65536 16-bit colours pays for itself.
constexpr int64_t WholeTableMinPixels = int64_t{1} << 18;

void Row16Table(const uint8_t* __restrict src, uint32_t* __restrict dst, int32_t count,
                const TColor* __restrict colours) {
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint32_t a = Le16(src + ptrdiff_t{2} * i), b = Le16(src + ptrdiff_t{2} * i + 2);
    const uint32_t c = Le16(src + ptrdiff_t{2} * i + 4), d = Le16(src + ptrdiff_t{2} * i + 6);
    dst[i] = colours[a];
    dst[i + 1] = colours[b];
    dst[i + 2] = colours[c];
    dst[i + 3] = colours[d];
  }
  for (; i < count; ++i) {
    dst[i] = colours[Le16(src + ptrdiff_t{2} * i)];
  }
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
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  const uint64_t needed = (rowBits + 7) / 8;  // padding may be missing at the very end
  for (int32_t fileRow = 0; fileRow < layout.Height; ++fileRow) {
    uint32_t* dst = out.Row(layout.TopDown ? fileRow : layout.Height - 1 - fileRow);
    const uint64_t start = uint64_t(fileRow) * stride;
    const uint64_t available = start < data.size() ? data.size() - start : 0;
    int32_t count = layout.Width;
    if (available < needed) {
      count = static_cast<int32_t>(available * 8 / bits);
    }
    if (count > 0) {
      decodeRow(data.data() + start, dst, count);
    }
    FillPixels(dst + count, static_cast<size_t>(layout.Width - count), clBlack);
  }
}

}  // namespace

void DecodeBmpPixels(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out) {
  const TColor* palette = layout.Palette.data();
  switch (layout.Format) {
    case BmpPixelFormat::Indexed1: {
      const auto table = std::make_unique<ByteTable<8>>(palette);
      ForEachRow(layout, data, out,
                 [&](const uint8_t* s, uint32_t* d, int32_t n) { RowPacked(s, d, n, *table); });
      break;
    }
    case BmpPixelFormat::Indexed4: {
      const auto table = std::make_unique<ByteTable<2>>(palette);
      const auto planes = std::make_unique<PalettePlanes>(palette);
      ForEachRow(layout, data, out, [&](const uint8_t* s, uint32_t* d, int32_t n) {
        const int32_t done = Row4Vector(s, d, n, *planes);  // a multiple of 2
        RowPacked(s + done / 2, d + done, n - done, *table);
      });
      break;
    }
    case BmpPixelFormat::Indexed8: {
      const auto planes = std::make_unique<PalettePlanes>(palette);
      ForEachRow(layout, data, out, [&](const uint8_t* s, uint32_t* d, int32_t n) {
        const int32_t done = Row8Vector(s, d, n, *planes);
        Row8(s + done, d + done, n - done, palette);
      });
      break;
    }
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
      const Channels channels{Channel(layout.Red, 16), Channel(layout.Green, 8),
                              Channel(layout.Blue, 0)};
      if (layout.Format == BmpPixelFormat::Direct16 &&
          int64_t{layout.Width} * layout.Height >= WholeTableMinPixels) {
        // Every 16-bit value's colour: one lookup a pixel instead of three.
        std::vector<TColor> colours(size_t{1} << 16);
        for (uint32_t v = 0; v < colours.size(); ++v) {
          colours[v] = channels.red.Lookup(v) | channels.green.Lookup(v) | channels.blue.Lookup(v);
        }
        ForEachRow(layout, data, out, [&](const uint8_t* s, uint32_t* d, int32_t n) {
          Row16Table(s, d, n, colours.data());
        });
      } else if (layout.Format == BmpPixelFormat::Direct16) {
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
    case BmpPixelFormat::Rle8:
    case BmpPixelFormat::Rle4:
      DecodeBmpRle(layout, data, out);
      break;
  }
}

}  // namespace platform
