#include "platform/forms/WindowSurface.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/Exception.h"

namespace platform {

WindowSurface::WindowSurface(std::function<void(const TRect&)> drawnOutsidePaint)
    : drawnOutsidePaint_(std::move(drawnOutsidePaint)), dc_(CreateCompatibleDC(nullptr)) {
  canvas_.Handle = dc_;
  SetChangeListener(dc_, [this](const TRect& area) { Drawn(area); });
  Resize(0, 0);
}

WindowSurface::~WindowSurface() {
  SetChangeListener(dc_, {});
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

const PixelBitmap& WindowSurface::Pixels() const {
  return *BitmapPixels(bitmap_);
}

void WindowSurface::Resize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const HBITMAP fresh = CreateCompatibleBitmap(dc_, width, height);
  if (!fresh) {
    throw Exception("A window's client area of " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels is too large");
  }
  PixelBitmap& to = *BitmapPixels(fresh);
  FillArea(to, Rect(0, 0, width, height), eraseColor_);
  if (bitmap_) {
    const PixelBitmap& from = *BitmapPixels(bitmap_);
    const TRect kept = Rect(0, 0, std::min(from.Width(), width), std::min(from.Height(), height));
    DrawPixels(to, kept, kept, from, kept, std::nullopt, scratch_);
  }
  SelectObject(dc_, fresh);
  if (bitmap_) {
    DeleteObject(bitmap_);
  }
  bitmap_ = fresh;
}

void WindowSurface::Paint(const TRect& area, const std::function<void()>& paint) {
  FillArea(*BitmapPixels(bitmap_), area, eraseColor_);
  SetClipRect(dc_, area);
  painting_ = true;
  paint();
  painting_ = false;
  SetClipRect(dc_, std::nullopt);
}

void WindowSurface::Drawn(const TRect& area) {
  if (!painting_ && drawnOutsidePaint_) {
    drawnOutsidePaint_(area);
  }
}

}  // namespace platform
