#include <algorithm>
#include <cstring>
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
  if (words.size() < pixels) {
    words.resize(pixels);  // only a file cut short is smaller than its picture
  }
  auto* bytes = reinterpret_cast<uint8_t*>(words.data());
  std::memmove(bytes, bytes + layout.PixelOffset, whole * 4);
  words.resize(pixels);
  std::fill(words.begin() + static_cast<ptrdiff_t>(whole), words.end(), clBlack);
  for (size_t i = 0; i < whole; ++i) {
    words[i] = Le32(bytes + i * 4) & 0xFFFFFF;
  }
  PixelBitmap out(layout.Width, layout.Height, std::move(words));
  if (!layout.TopDown) {
    for (int32_t y = 0; y < layout.Height / 2; ++y) {
      std::swap_ranges(out.Row(y), out.Row(y) + layout.Width, out.Row(layout.Height - 1 - y));
    }
  }
  return out;
}

}  // namespace platform
