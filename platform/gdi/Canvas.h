#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/RepeatedDraw.h"

namespace platform {

// A drawing surface over a device context. It draws on whatever bitmap the
// context holds at the moment of each call, within the context's clip
// rectangle, and tells the context's change listener what it drew into and
// which parts of that really changed. An opaque drawing repeated over the
// same bitmap redoes only what was written since it was last made.
class TCanvas {
 public:
  // The context drawn on. Setting it binds the canvas and nothing more: the
  // canvas neither owns the context nor selects anything into it.
  HDC Handle;

  TCanvas();

  // Draws graphic scaled to rect by the nearest pixel; a see-through bitmap
  // leaves out its transparent colour. No graphic, or one of 0 x 0 pixels,
  // draws nothing. Throws Exception when Handle is not a live context or
  // the graphic is of a kind no canvas can draw.
  void StretchDraw(const TRect& rect, const TGraphic* graphic);

  // Copies sourceRect of source's bitmap into dest of this canvas's, scaled
  // only if the two differ in size. Parts of sourceRect outside the source
  // bitmap leave their destination untouched. Throws Exception when either
  // handle is not a live context.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

 private:
  void Draw(const TRect& dest, const PixelBitmap& source, const TRect& sourceRect,
            std::optional<TColor> key);

  RasterScratch scratch_;
  ChangedRows changed_;
  RepeatedDraw repeated_;
  std::vector<TRect> redo_;
  std::vector<TRect> redoChanged_;
};

}  // namespace platform
