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

TCanvas::TCanvas() {
  // What a repeated drawing redoes fits these from the start, so that a
  // game's ticks allocate nothing.
  redo_.reserve(2 * WriteLog::Kept);
  redoChanged_.reserve(2 * WriteLog::Kept * ChangedRows::MaxAreas);
}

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
  // Finding what really changed costs a compare, worth it only to a display
  // that then shows no more than that.
  ChangedRows* const changed = display_ != nullptr ? &changed_ : nullptr;
  const RepeatedDraw::Call call{target, dest, clip, source, sourceRect};
  if (!key && repeated_.Check(call, redo_) == RepeatedDraw::Verdict::Repeated) {
    redoChanged_.clear();
    for (const TRect& area : redo_) {
      DrawPixels(target, dest, area, source, sourceRect, key, scratch_, changed);
      if (changed != nullptr) {
        redoChanged_.insert(redoChanged_.end(), changed->begin(), changed->end());
      }
    }
    repeated_.Redone(call);
    Show(repeated_.Drawn(), redoChanged_);
    return;
  }
  const TRect drawn = DrawPixels(target, dest, clip, source, sourceRect, key, scratch_, changed);
  if (!key) {
    repeated_.Remember(call, drawn);
  }
  Show(drawn, std::span<const TRect>(changed_.begin(), changed_.size()));
}

void TCanvas::Show(const TRect& drawn, std::span<const TRect> changed) {
  if (display_ != nullptr && !drawn.IsEmpty()) {
    display_->ShowDrawn(drawn, changed);
  }
}

}  // namespace platform
