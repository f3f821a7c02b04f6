#include <algorithm>
#include <utility>

#include "platform/base/FileBytes.h"
#include "platform/base/PixelFill.h"
#include "platform/bmp/BmpDecoders.h"
#include "platform/bmp/LittleEndian.h"

namespace platform {

namespace {

size_t PixelCount(const BmpLayout& layout) {
  return static_cast<size_t>(layout.Width) * static_cast<size_t>(layout.Height);
}

// The file's words, to be the picture's storage, grown to hold its pixels
// before any is decoded, so that nothing moves under the bytes while they
// are read: within the room they came with, or for a file cut short.
std::vector<uint32_t> WordsForPixels(FileWords&& file, size_t pixels) {
  std::vector<uint32_t> words = std::move(file.Words);
  words.resize(std::max(words.size(), pixels));
  return words;
}

// The picture of pixels decoded at the start of the words in file row
// order: a bottom-up picture's rows are turned top first.
PixelBitmap PictureOf(const BmpLayout& layout, std::vector<uint32_t>&& words) {
  words.resize(PixelCount(layout));
  PixelBitmap out(layout.Width, layout.Height, std::move(words));
  if (!layout.TopDown) {
    for (int32_t y = 0; y < out.Height() / 2; ++y) {
      std::swap_ranges(out.Row(y), out.Row(y) + out.Width(), out.Row(out.Height() - 1 - y));
    }
  }
  return out;
}

// Bytes in a row of 24-bit pixels, padded to whole words.
size_t Stride24(size_t width) {
  return (3 * width + 3) / 4 * 4;
}

// One row of 24-bit pixels, its last pixel first: the row's words may then
// lie over its own bytes, as long as each pixel's word starts at or past the
// end of the bytes of the pixels before it. Each pixel is read before its
// word is written.
void Row24LastFirst(const uint8_t* src, uint32_t* dst, int32_t count) {
  for (int32_t x = count - 1; x >= 0; --x) {
    const uint8_t* p = src + ptrdiff_t{3} * x;
    dst[x] = RgbColor(p[2], p[1], p[0]);
  }
}

}  // namespace

PixelBitmap DecodePlain32InPlace(const BmpLayout& layout, FileWords&& file) {
  const size_t pixels = PixelCount(layout);
  // Rows of 32-bit pixels have no padding, so the data is one run of
  // pixels in file row order; a cut keeps only the whole pixels before it.
  const size_t whole = std::min(pixels, (file.Size - layout.PixelOffset) / 4);
  std::vector<uint32_t> words = WordsForPixels(std::move(file), pixels);
  // Each pixel is read from past where it is written (the headers lie
  // before the pixels), so one pass moves and masks them all.
  const uint8_t* from = BytesOf(words) + layout.PixelOffset;
  for (size_t i = 0; i < whole; ++i) {
    words[i] = Le32(from + i * 4) & 0xFFFFFF;
  }
  std::fill(words.begin() + static_cast<ptrdiff_t>(whole),
            words.begin() + static_cast<ptrdiff_t>(pixels), clBlack);
  return PictureOf(layout, std::move(words));
}

bool Fits24InPlace(const BmpLayout& layout, const FileWords& file) {
  // Below four pixels a row's words take no more room than its padded
  // bytes, so the words of one row never get ahead of its bytes.
  return layout.Format == BmpPixelFormat::Rgb24 && layout.Width >= 4 &&
         file.Words.capacity() >= PixelCount(layout);
}

PixelBitmap Decode24InPlace(const BmpLayout& layout, FileWords&& file) {
  const size_t width = static_cast<size_t>(layout.Width);
  const size_t height = static_cast<size_t>(layout.Height);
  const size_t stride = Stride24(width);
  const size_t dataSize = file.Size - layout.PixelOffset;
  // Within the room the file came with (Fits24InPlace).
  std::vector<uint32_t> words = WordsForPixels(std::move(file), PixelCount(layout));
  const uint8_t* data = BytesOf(words) + layout.PixelOffset;

  // How many of a row's pixels the data holds whole, as the general
  // decoder counts them: the rest of the row is black.
  const auto pixelsIn = [&](size_t row, size_t size) {
    const size_t start = row * stride;
    const size_t available = start < size ? size - start : 0;
    return static_cast<int32_t>(std::min(width, available / 3));
  };
  // Rows are decoded last first, each into the words of its place in file
  // order. Row r's words start 4 * width * r bytes in, its bytes at
  // PixelOffset + stride * r: the words gain on the bytes by
  // 4 * width - stride a row, and are clear of the row's own bytes from the
  // row where that gain covers the headers on. The rows before it are read
  // from a copy set aside first.
  const size_t gain = 4 * width - stride;
  const size_t first = std::min(height, (layout.PixelOffset + gain - 1) / gain);
  const std::vector<uint8_t> aside(data, data + std::min(first * stride, dataSize));
  const auto decodeRow = [&](size_t row, const uint8_t* rows, size_t size) {
    uint32_t* dst = words.data() + row * width;
    const int32_t count = pixelsIn(row, size);
    FillPixels(dst + count, width - static_cast<size_t>(count), clBlack);
    if (count > 0) {
      Row24LastFirst(rows + row * stride, dst, count);
    }
  };
  for (size_t row = height; row-- > first;) {
    decodeRow(row, data, dataSize);
  }
  for (size_t row = first; row-- > 0;) {
    decodeRow(row, aside.data(), aside.size());
  }
  return PictureOf(layout, std::move(words));
}

}  // namespace platform
