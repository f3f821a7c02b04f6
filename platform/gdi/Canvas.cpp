#include "platform/gdi/Canvas.h"

#include <limits>

#include "platform/base/Exception.h"

namespace platform {

namespace {

PixelBitmap& PixelsOf(HDC dc) {
  PixelBitmap* pixels = SelectedPixels(dc);
  if (pixels == nullptr) {
    throw Exception("Canvas does not allow drawing: its device context is not valid");
  }
  return *pixels;
}

constexpr TRect Unlimited{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};

}  // namespace

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
  PixelsOf(Handle);  // a dead context is an error even when there is nothing to draw
  if (graphic == nullptr || graphic->Empty()) {
    return;
  }
  const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
  if (bitmap == nullptr) {
    throw Exception("Canvas can only draw bitmaps");
  }
  const std::optional<TColor> key =
      bitmap->Transparent ? std::optional<TColor>(bitmap->TransparentColor) : std::nullopt;
  Draw(rect, bitmap->Pixels(), Rect(0, 0, bitmap->Width(), bitmap->Height()), key);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  Draw(dest, PixelsOf(source.Handle), sourceRect, std::nullopt);
}

void TCanvas::Draw(const TRect& dest, const PixelBitmap& source, const TRect& sourceRect,
                   std::optional<TColor> key) {
  PixelBitmap& target = PixelsOf(Handle);
  const TRect clip = GetClipRect(Handle).value_or(Unlimited);
  const TRect changed = DrawPixels(target, dest, clip, source, sourceRect, key, scratch_);
  NotifyChange(Handle, changed);
}

}  // namespace platform
