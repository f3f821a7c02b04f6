#pragma once

#include <cstdint>
#include <utility>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"

namespace platform {

// An image a canvas can draw. Only bitmaps exist in this program, but
// pictures hand out the general kind, as drawing does not care.
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  bool Empty() const { return Width() == 0 || Height() == 0; }
};

// A device-independent image with an optional see-through colour.
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  explicit TBitmap(PixelBitmap pixels) : pixels_(std::move(pixels)) {}

  int32_t Width() const override { return pixels_.Width(); }
  int32_t Height() const override { return pixels_.Height(); }

  const PixelBitmap& Pixels() const { return pixels_; }
  PixelBitmap& Pixels() { return pixels_; }

  // When set, pixels equal to TransparentColor in all 24 colour bits are
  // left out when the bitmap is drawn.
  bool Transparent = false;
  TColor TransparentColor = clWhite;

 private:
  PixelBitmap pixels_;
};

}  // namespace platform
