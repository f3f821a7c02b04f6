#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <span>
#include <utility>

#include <gtest/gtest.h>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/CanvasDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Graphics.h"

namespace platform {

// Small pictures and drawing surfaces built in test code.

inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

inline void PrintTo(const GdiObjectCount& c, std::ostream* os) {
  *os << c.Contexts << " contexts, " << c.Bitmaps << " bitmaps";
}

// Rows top first; every row must be as long as the first.
inline PixelBitmap PixelsFromRows(std::initializer_list<std::initializer_list<TColor>> rows) {
  const auto height = static_cast<int32_t>(rows.size());
  const auto width = height == 0 ? 0 : static_cast<int32_t>(rows.begin()->size());
  PixelBitmap pixels(width, height);
  int32_t y = 0;
  for (const auto& row : rows) {
    EXPECT_EQ(static_cast<int32_t>(row.size()), width) << "ragged test picture";
    int32_t x = 0;
    for (TColor c : row) {
      if (x < width) {
        pixels.SetPixel(x, y, c);
      }
      ++x;
    }
    ++y;
  }
  return pixels;
}

inline PixelBitmap Filled(int32_t width, int32_t height, TColor c) {
  PixelBitmap pixels(width, height);
  pixels.Fill(c);
  return pixels;
}

// A picture drawn with its white left out, as the game's ball and paddle are.
inline TBitmap SeeThroughWhite(PixelBitmap pixels) {
  TBitmap bitmap(std::move(pixels));
  bitmap.Transparent = true;
  bitmap.TransparentColor = clWhite;
  return bitmap;
}

// Every pixel tells where it came from: (x + 1) in red and green, (y + 1)
// in blue, so no two pixels are alike and none is black or white.
inline TColor Numbered(int32_t x, int32_t y) {
  return (static_cast<TColor>(x + 1) << 8) | static_cast<TColor>(y + 1);
}
inline PixelBitmap NumberedPixels(int32_t width, int32_t height) {
  PixelBitmap pixels(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      pixels.SetPixel(x, y, Numbered(x, y));
    }
  }
  return pixels;
}

// A display that hands each drawing shown on it to a function.
class FunctionDisplay : public CanvasDisplay {
 public:
  using Function = std::function<void(const TRect& drawn, std::span<const TRect> changed)>;
  explicit FunctionDisplay(Function function) : function_(std::move(function)) {}
  void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) override {
    function_(drawn, changed);
  }

 private:
  Function function_;
};

// A memory context holding a bitmap of its own, with a canvas bound to it,
// all freed at the end of the test.
class TestSurface {
 public:
  TestSurface(int32_t width, int32_t height, TColor fill = clBlack)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)) {
    SelectObject(dc_, bitmap_);
    BitmapPixels(bitmap_)->Fill(fill);
    Canvas.Handle = dc_;
  }
  ~TestSurface() {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  HDC Dc() const { return dc_; }
  PixelBitmap& Pixels() { return *BitmapPixels(bitmap_); }

  TCanvas Canvas;

 private:
  HDC dc_;
  HBITMAP bitmap_;
};

}  // namespace platform
