#include "platform/bmp/BmpReader.h"

#include <utility>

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

PixelBitmap DecodeBmp(FileWords&& file) {
  if (file.Size == 0) {
    return PixelBitmap();
  }
  const BmpLayout layout = ParseBmpLayout(file.Bytes());
  if (IsPlain32(layout)) {
    return DecodePlain32InPlace(layout, std::move(file));
  }
  if (Fits24InPlace(layout, file)) {
    return Decode24InPlace(layout, std::move(file));
  }
  PixelBitmap out(layout.Width, layout.Height);
  DecodeBmpPixels(layout, file.Bytes().subspan(layout.PixelOffset), out);
  return out;
}

PixelBitmap DecodeBmp(std::span<const uint8_t> file) {
  PixelBitmap out;
  DecodeBmp(file, out);
  return out;
}

}  // namespace platform
