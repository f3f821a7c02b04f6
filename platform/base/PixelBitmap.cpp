#include "platform/base/PixelBitmap.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/Exception.h"

namespace platform {

bool SizeFitsCaps(int64_t width, int64_t height) {
  return width >= 0 && height >= 0 && width <= PixelBitmap::MaxSide &&
         height <= PixelBitmap::MaxSide && width * height <= PixelBitmap::MaxPixels;
}

PixelSize SizeWithinCaps(int32_t width, int32_t height) {
  const int32_t w = std::clamp(width, 0, PixelBitmap::MaxSide);
  int32_t h = std::clamp(height, 0, PixelBitmap::MaxSide);
  if (w > 0 && int64_t{w} * h > PixelBitmap::MaxPixels) {
    h = static_cast<int32_t>(PixelBitmap::MaxPixels / w);
  }
  return {w, h};
}

PixelBitmap::PixelBitmap(int32_t width, int32_t height) {
  if (!SizeFitsCaps(width, height)) {
    throw Exception("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                    " is out of range");
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), clBlack);
}

PixelBitmap::PixelBitmap(int32_t width, int32_t height, std::vector<uint32_t>&& pixels) {
  if (!SizeFitsCaps(width, height) ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw Exception("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                    " does not fit " + std::to_string(pixels.size()) + " pixels");
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  log_.WroteAnywhere();
}

PixelBitmap::PixelBitmap(PixelBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      log_(std::move(other.log_)) {
  other.pixels_.clear();
}

PixelBitmap& PixelBitmap::operator=(PixelBitmap&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    log_ = std::move(other.log_);
  }
  return *this;
}

void PixelBitmap::Fill(TColor c) {
  log_.WroteAnywhere();
  std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace platform
