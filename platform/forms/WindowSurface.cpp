#include "platform/forms/WindowSurface.h"

#include <algorithm>

namespace platform {

WindowSurface::WindowSurface() : dc_(CreateCompatibleDC(nullptr)) {
  canvas_.Handle = dc_;
  canvas_.ShowOn(this);
  Resize(0, 0);
}

WindowSurface::~WindowSurface() {
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

const PixelBitmap& WindowSurface::Pixels() const {
  return *BitmapPixels(bitmap_);
}

void WindowSurface::Resize(int32_t width, int32_t height) {
  // A window past the picture caps keeps a surface of the top-left part
  // they allow; the window shows the rest in the erase colour.
  const PixelSize size = SizeWithinCaps(width, height);
  const HBITMAP fresh = CreateCompatibleBitmap(dc_, size.Width, size.Height);
  if (!fresh) {
    return;  // no memory for it: the old surface stays, clipped the same way
  }
  PixelBitmap& to = *BitmapPixels(fresh);
  FillArea(to, Rect(0, 0, size.Width, size.Height), eraseColor_);
  if (bitmap_) {
    const PixelBitmap& from = *BitmapPixels(bitmap_);
    const TRect kept =
        Rect(0, 0, std::min(from.Width(), size.Width), std::min(from.Height(), size.Height));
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

void WindowSurface::ShowDrawn(const TRect& drawn, std::span<const TRect> changed) {
  if (!painting_ && window_ != nullptr) {
    window_->ShowDrawn(drawn, changed);
  }
}

}  // namespace platform
