#include <algorithm>
#include <utility>

#include "platform/bmp/BmpDecoders.h"
#include "platform/bmp/LittleEndian.h"

namespace platform {

PixelBitmap DecodePlain32InPlace(const BmpLayout& layout, FileWords&& file) {
  const size_t pixels = static_cast<size_t>(layout.Width) * static_cast<size_t>(layout.Height);
  // Rows of 32-bit pixels have no padding, so the data is one run of
  // pixels in file row order; a cut keeps only the whole pixels before it.
  const size_t whole = std::min(pixels, (file.Size - layout.PixelOffset) / 4);
  std::vector<uint32_t> words = std::move(file.Words);
  // Only a file cut short is smaller than its picture; grown first, so that
  // nothing moves under the bytes while they are read.
  words.resize(std::max(words.size(), pixels));
  // Each pixel is read from past where it is written (the headers lie
  // before the pixels), so one pass moves and masks them all.
  const uint8_t* from = reinterpret_cast<const uint8_t*>(words.data()) + layout.PixelOffset;
  for (size_t i = 0; i < whole; ++i) {
    words[i] = Le32(from + i * 4) & 0xFFFFFF;
  }
  words.resize(pixels);
  std::fill(words.begin() + static_cast<ptrdiff_t>(whole), words.end(), clBlack);
  PixelBitmap out(layout.Width, layout.Height, std::move(words));
  if (!layout.TopDown) {
    for (int32_t y = 0; y < layout.Height / 2; ++y) {
      std::swap_ranges(out.Row(y), out.Row(y) + layout.Width, out.Row(layout.Height - 1 - y));
    }
  }
  return out;
}

}  // namespace platform
