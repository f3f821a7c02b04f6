#pragma once

#include <cstdint>
#include <vector>

#include "platform/PixelBitmap.h"
#include "platform/Types.h"

// A copy of the pixels a window last handed to its window system. A window
// redraws its whole picture however little moved in it; comparing with this
// copy finds the few pixels that really changed, so only those travel on.
class PresentedPixels {
 public:
  // Sizes the copy. What the old and the new size share is kept; the rest
  // is black, as nothing has been presented there yet.
  void Resize(int32_t width, int32_t height);

  // Compares `now` with the copy inside `area`, clipped to both, brings the
  // copy up to date there and returns rectangles that together cover every
  // pixel that differed: none when nothing did. Each rectangle is the
  // bounding box of a run of consecutive changed rows whose changed columns
  // overlap, so sprites far apart give separate rectangles; no row is in two.
  // The result lives until the next call.
  const std::vector<TRect>& Update(const PixelBitmap& now, const TRect& area);

  const PixelBitmap& Pixels() const { return shown_; }

 private:
  PixelBitmap shown_;
  std::vector<TRect> changed_;
};
