#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/Types.h"
#include "platform/gdi/CanvasDisplay.h"
#include "platform/gdi/ChangedRows.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/RepeatedDraw.h"

namespace platform {

// A drawing surface over a device context. It draws on whatever bitmap the
// context holds at the moment of each call, within the context's clip
// rectangle. A canvas shown on a display (a window's) hands it, at the end
// of each call, what the call drew into and which parts of that really
// changed. An opaque drawing repeated over the same bitmap redoes only what
// was written since it was last made (see RepeatedDraw).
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

  // Where this canvas's drawings are shown from now on; nullptr (as made)
  // for a canvas nobody sees, such as an off-screen buffer. Only a shown
  // canvas compares what it copies to find what really changed.
  void ShowOn(CanvasDisplay* display) { display_ = display; }

  // How often an opaque drawing was the one made before: redone only where
  // written since, or drawn whole again for a write that could not be placed.
  const RepeatedDraw::Counts& Repeats() const { return repeated_.Counted(); }

 private:
  void Draw(const TRect& dest, const PixelBitmap& source, const TRect& sourceRect,
            std::optional<TColor> key);
  void Show(const TRect& drawn, std::span<const TRect> changed);

  CanvasDisplay* display_ = nullptr;
  RasterScratch scratch_;
  ChangedRows changed_;
  RepeatedDraw repeated_;
  std::vector<TRect> redo_;
  std::vector<TRect> redoChanged_;
};

}  // namespace platform
