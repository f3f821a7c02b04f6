#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"
#include "platform/forms/WindowSystem.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/CanvasDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"

namespace platform {

// A window's client pixels: a bitmap of the client size held by a device
// context of the window's own, with a canvas bound to it, so the program
// draws straight into what the window shows. The canvas hands the surface
// what each drawing changed; drawn outside Paint, that goes on to the
// window (NativeWindow::ShowDrawn) as it came; drawn inside Paint, it does
// not, as the window shows the painted area when the paint ends.
class WindowSurface : private CanvasDisplay {
 public:
  WindowSurface();
  ~WindowSurface();
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  // The window that shows these pixels; nullptr (as made) for none.
  void ShowOn(NativeWindow* window) { window_ = window; }

  TCanvas& Canvas() { return canvas_; }
  const PixelBitmap& Pixels() const;

  // The colour newly exposed and newly grown parts are erased with.
  void SetEraseColor(TColor color) { eraseColor_ = color; }

  // A new size: the part the old and new sizes share keeps its pixels, as
  // the program expects of a window that grows; the rest is erased.
  // Negative sizes count as 0. Past the picture caps the surface holds the
  // part SizeWithinCaps allows; with no memory for the new one, the old
  // surface stays.
  void Resize(int32_t width, int32_t height);

  // Erases area, then runs paint with all drawing clipped to area. paint
  // must not throw.
  void Paint(const TRect& area, const std::function<void()>& paint);

 private:
  void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) override;

  NativeWindow* window_ = nullptr;
  HDC dc_;
  HBITMAP bitmap_;
  TCanvas canvas_;
  TColor eraseColor_ = clBtnFace;
  bool painting_ = false;
  RasterScratch scratch_;
};

}  // namespace platform
