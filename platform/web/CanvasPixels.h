#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"

namespace platform::web {

// The part area of pixels (clipped to the bitmap) in a canvas's byte order:
// red, green, blue and an opaque alpha for each pixel, rows top first with
// no gaps, into rgba (resized to fit). The top byte of a 0x00RRGGBB pixel
// is never read as alpha. Returns the clipped area, which may be empty.
TRect ToCanvasBytes(const PixelBitmap& pixels, const TRect& area, std::vector<uint8_t>& rgba);

}  // namespace platform::web
