#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Types.h"

namespace platform {

// Owning storage for 32-bit 0x00RRGGBB pixels, rows top first, no padding.
// A new bitmap is black: no pixel ever shows memory nobody wrote.
class PixelBitmap {
 public:
  // The largest picture any part of the program will hold.
  static constexpr int32_t MaxSide = 16384;
  static constexpr int64_t MaxPixels = int64_t{64} * 1024 * 1024;

  PixelBitmap() = default;
  // Throws Exception for a negative size or one past the caps above.
  PixelBitmap(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  uint32_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  TColor Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }
  void SetPixel(int32_t x, int32_t y, TColor c) { Row(y)[x] = c; }

  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }
  size_t PixelCount() const { return pixels_.size(); }

  void Fill(TColor c);

  friend bool operator==(const PixelBitmap&, const PixelBitmap&) = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
};

// True when a picture of this size may be held; says nothing of memory left.
bool SizeFitsCaps(int64_t width, int64_t height);

struct PixelSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The part of a width x height area, from its top-left corner, that a
// picture may hold: each side cut to MaxSide, then the height cut until the
// pixel count fits. A negative side counts as 0.
PixelSize SizeWithinCaps(int32_t width, int32_t height);

}  // namespace platform
