#include "platform/bmp/BmpReader.h"

#include "platform/bmp/BmpDecoders.h"
#include "platform/bmp/BmpLayout.h"

namespace platform {

void DecodeBmp(std::span<const uint8_t> file, PixelBitmap& out) {
  if (file.empty()) {
    out = PixelBitmap();
    return;
  }
  const BmpLayout layout = ParseBmpLayout(file);
  if (out.Width() != layout.Width || out.Height() != layout.Height) {
    out = PixelBitmap(layout.Width, layout.Height);
  }
  DecodeBmpPixels(layout, file.subspan(layout.PixelOffset), out);
}

PixelBitmap DecodeBmp(std::span<const uint8_t> file) {
  PixelBitmap out;
  DecodeBmp(file, out);
  return out;
}

}  // namespace platform
