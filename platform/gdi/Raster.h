#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"
#include "platform/gdi/ChangedRows.h"

namespace platform {

// The pixel loops behind every canvas drawing call and a window's surface:
// nearest-pixel scaling, the colour key, the plain copy and the fill, on
// bitmaps in memory.

// Source index tables kept between calls: a caller that keeps one of these
// allocates only the first time it draws an area wider or taller than any
// before.
struct RasterScratch {
  std::vector<int32_t> Columns;
  std::vector<int32_t> Rows;
};

// Draws the srcRect part of src into the dstRect part of dst.
//
// Scaling takes, for each destination pixel, the source pixel under its
// centre: rows and columns are dropped when shrinking and repeated when
// enlarging, never blended; equal sizes give a plain copy. With a key,
// pixels equal to it in all 24 colour bits are left out.
//
// Only destination pixels inside clip, inside dst and with their source
// pixel inside src are written; nothing outside either bitmap is read or
// written. An empty or inverted rectangle draws nothing. src may be dst.
//
// Returns the area of dst drawn into (empty when none), which also goes
// into dst's write log.
//
// When changed is given it receives, in place of what it held, the parts of
// that area whose pixels this drawing changed. Rows copied unscaled and
// without a key are compared first and written only where they differ, so
// drawing a frame over an equal one changes nothing; scaled or keyed rows
// count as changed wherever they were drawn.
TRect DrawPixels(PixelBitmap& dst, const TRect& dstRect, const TRect& clip, const PixelBitmap& src,
                 const TRect& srcRect, std::optional<TColor> key, RasterScratch& scratch,
                 ChangedRows* changed = nullptr);

// Sets the pixels of area that lie inside dst to colour. Returns the area
// written (empty when none), which also goes into dst's write log.
TRect FillArea(PixelBitmap& dst, const TRect& area, TColor colour);

}  // namespace platform
