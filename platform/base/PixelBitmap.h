#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Types.h"
#include "platform/base/WriteLog.h"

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
  // Takes over `pixels`, width * height of them, as the bitmap's storage,
  // so a picture decoded where its file was read is never held twice.
  // Throws Exception for a size as above or a pixel count that differs.
  PixelBitmap(int32_t width, int32_t height, std::vector<uint32_t>&& pixels);
  PixelBitmap(const PixelBitmap&) = default;
  PixelBitmap& operator=(const PixelBitmap&) = default;
  // A move leaves an empty bitmap behind, never a size without its pixels.
  PixelBitmap(PixelBitmap&& other) noexcept;
  PixelBitmap& operator=(PixelBitmap&& other) noexcept;
  ~PixelBitmap() = default;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Writing through these counts as writing anywhere in the bitmap: a
  // canvas that repeats a drawing of it then draws all of it again, and
  // counts that (TCanvas::Repeats). Drawing code says where instead.
  uint32_t* Row(int32_t y) {
    log_.WroteAnywhere();
    return RowToDraw(y);
  }
  uint32_t* Data() {
    log_.WroteAnywhere();
    return pixels_.data();
  }
  void SetPixel(int32_t x, int32_t y, TColor c) { Row(y)[x] = c; }
  void Fill(TColor c);

  const uint32_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  TColor Pixel(int32_t x, int32_t y) const { return Row(y)[x]; }
  const uint32_t* Data() const { return pixels_.data(); }
  size_t PixelCount() const { return pixels_.size(); }

  // For drawing code that says where it wrote: rows taken here are logged
  // only by the Drew call that must follow the drawing.
  uint32_t* RowToDraw(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  void Drew(const TRect& area) { log_.Wrote(area); }
  const WriteLog& Log() const { return log_; }

  // The same picture: size and pixels. The write logs are not compared;
  // they tell how each bitmap came to hold its pixels.
  friend bool operator==(const PixelBitmap& a, const PixelBitmap& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
  WriteLog log_;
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
