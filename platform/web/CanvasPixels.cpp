#include "platform/web/CanvasPixels.h"

#include <algorithm>

namespace platform::web {

TRect ToCanvasBytes(const PixelBitmap& pixels, const TRect& area, std::vector<uint8_t>& rgba) {
  const TRect clipped{std::max(area.Left, 0), std::max(area.Top, 0),
                      std::min(area.Right, pixels.Width()), std::min(area.Bottom, pixels.Height())};
  if (clipped.Left >= clipped.Right || clipped.Top >= clipped.Bottom) {
    rgba.clear();
    return TRect{0, 0, 0, 0};
  }
  const auto width = static_cast<size_t>(clipped.Right - clipped.Left);
  const auto height = static_cast<size_t>(clipped.Bottom - clipped.Top);
  rgba.resize(width * height * 4);
  uint8_t* out = rgba.data();
  for (int32_t y = clipped.Top; y < clipped.Bottom; ++y) {
    const uint32_t* row = pixels.Row(y) + clipped.Left;
    for (size_t x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      *out++ = static_cast<uint8_t>(p >> 16);
      *out++ = static_cast<uint8_t>(p >> 8);
      *out++ = static_cast<uint8_t>(p);
      *out++ = 0xFF;
    }
  }
  return clipped;
}

}  // namespace platform::web
