#include "platform/gdi/Canvas.h"

#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

constexpr TColor Paper = 0x0000AA;

TBitmap Opaque(PixelBitmap pixels) {
  return TBitmap(std::move(pixels));
}

TBitmap SeeThrough(PixelBitmap pixels, TColor key) {
  TBitmap bitmap(std::move(pixels));
  bitmap.Transparent = true;
  bitmap.TransparentColor = key;
  return bitmap;
}

// A target shown on a display that records every drawing it is told of.
class CanvasTest : public testing::Test {
 protected:
  CanvasTest() { target_.Canvas.ShowOn(&display_); }

  TestSurface target_{6, 4, Paper};
  std::vector<TRect> changes_;
  FunctionDisplay display_{
      [this](const TRect& r, std::span<const TRect>) { changes_.push_back(r); }};
};

TEST_F(CanvasTest, DrawsOnTheBitmapSelectedAtTheMomentOfDrawing) {
  TCanvas canvas;
  const HDC dc = CreateCompatibleDC(nullptr);
  canvas.Handle = dc;  // bound while the context still holds its default bitmap
  const HBITMAP first = CreateCompatibleBitmap(dc, 2, 2);
  const HBITMAP second = CreateCompatibleBitmap(dc, 2, 2);
  const TBitmap red = Opaque(Filled(1, 1, 0xFF0000));

  SelectObject(dc, first);
  canvas.StretchDraw(Rect(0, 0, 2, 2), &red);
  SelectObject(dc, second);
  canvas.StretchDraw(Rect(0, 0, 1, 1), &red);

  EXPECT_EQ(*BitmapPixels(first), Filled(2, 2, 0xFF0000));
  EXPECT_EQ(*BitmapPixels(second), PixelsFromRows({{0xFF0000, 0}, {0, 0}}));
  DeleteDC(dc);
  DeleteObject(first);
  DeleteObject(second);
}

TEST_F(CanvasTest, NothingOrAnEmptyGraphicDrawsNothing) {
  const TBitmap empty;
  const TBitmap emptySeeThrough = SeeThrough(PixelBitmap(), clWhite);
  target_.Canvas.StretchDraw(Rect(0, 0, 6, 4), nullptr);
  target_.Canvas.StretchDraw(Rect(0, 0, 6, 4), &empty);
  target_.Canvas.StretchDraw(Rect(0, 0, 6, 4), &emptySeeThrough);
  EXPECT_EQ(target_.Pixels(), Filled(6, 4, Paper));
  EXPECT_TRUE(changes_.empty());
}

TEST_F(CanvasTest, StretchDrawScalesAndHonoursTheBitmapsOwnKey) {
  const TBitmap opaque = Opaque(PixelsFromRows({{1, 2}, {3, 4}}));
  target_.Canvas.StretchDraw(Rect(0, 0, 4, 4), &opaque);
  // A key of the bitmap's own choosing, not white.
  const TBitmap keyed = SeeThrough(PixelsFromRows({{7, 9}}), 9);
  target_.Canvas.StretchDraw(Rect(4, 0, 6, 1), &keyed);

  EXPECT_EQ(target_.Pixels(), PixelsFromRows({{1, 1, 2, 2, 7, Paper},
                                              {1, 1, 2, 2, Paper, Paper},
                                              {3, 3, 4, 4, Paper, Paper},
                                              {3, 3, 4, 4, Paper, Paper}}));
  EXPECT_EQ(changes_, (std::vector<TRect>{Rect(0, 0, 4, 4), Rect(4, 0, 6, 1)}));
}

TEST_F(CanvasTest, SeeThroughFlagOffDrawsTheKeyColourToo) {
  TBitmap bitmap = SeeThrough(Filled(1, 1, clWhite), clWhite);
  bitmap.Transparent = false;
  target_.Canvas.StretchDraw(Rect(0, 0, 1, 1), &bitmap);
  EXPECT_EQ(target_.Pixels().Pixel(0, 0), clWhite);
}

TEST_F(CanvasTest, ClipRectangleLimitsDrawingAndTheReportedChange) {
  SetClipRect(target_.Dc(), Rect(1, 1, 3, 10));
  const TBitmap white = Opaque(Filled(1, 1, clWhite));
  target_.Canvas.StretchDraw(Rect(0, 0, 6, 4), &white);
  target_.Canvas.StretchDraw(Rect(4, 0, 6, 4), &white);  // wholly outside the clip

  EXPECT_EQ(target_.Pixels(), PixelsFromRows({{Paper, Paper, Paper, Paper, Paper, Paper},
                                              {Paper, clWhite, clWhite, Paper, Paper, Paper},
                                              {Paper, clWhite, clWhite, Paper, Paper, Paper},
                                              {Paper, clWhite, clWhite, Paper, Paper, Paper}}));
  EXPECT_EQ(changes_, std::vector<TRect>{Rect(1, 1, 3, 4)});

  SetClipRect(target_.Dc(), std::nullopt);
  target_.Canvas.ShowOn(nullptr);
  target_.Canvas.StretchDraw(Rect(0, 0, 6, 4), &white);
  EXPECT_EQ(target_.Pixels(), Filled(6, 4, clWhite));
  EXPECT_EQ(changes_.size(), 1U) << "a removed display was told";
}

TEST_F(CanvasTest, ResizedSurfaceKeepsItsClipAndDisplay) {
  // What a window does when it is resized: a new bitmap in, the old one out.
  const GdiObjectCount before = LiveGdiObjects();
  SetClipRect(target_.Dc(), Rect(0, 0, 9, 2));
  const HBITMAP larger = CreateCompatibleBitmap(target_.Dc(), 10, 3);
  const HGDIOBJ old = SelectObject(target_.Dc(), larger);
  ASSERT_TRUE(old);

  const TBitmap white = Opaque(Filled(1, 1, clWhite));
  target_.Canvas.StretchDraw(Rect(0, 0, 10, 3), &white);
  EXPECT_EQ(changes_, std::vector<TRect>{Rect(0, 0, 9, 2)});
  EXPECT_EQ(SelectedPixels(target_.Dc())->Pixel(8, 1), clWhite);
  EXPECT_EQ(SelectedPixels(target_.Dc())->Pixel(9, 1), clBlack);
  EXPECT_EQ(*BitmapPixels(HBITMAP(old)), Filled(6, 4, Paper)) << "drew on the old surface";

  // Put the old one back so the surface frees what it made.
  SelectObject(target_.Dc(), old);
  EXPECT_TRUE(DeleteObject(larger));
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST_F(CanvasTest, CopyRectCopiesFromAnotherCanvasClipped) {
  TestSurface source(4, 4);
  source.Pixels() = NumberedPixels(4, 4);
  // Destination hangs 2 pixels over the right edge; the source rectangle
  // starts one row above its bitmap.
  target_.Canvas.CopyRect(Rect(4, 0, 8, 3), source.Canvas, Rect(0, -1, 4, 2));

  const PixelBitmap& p = target_.Pixels();
  EXPECT_EQ(changes_, std::vector<TRect>{Rect(4, 1, 6, 3)});
  EXPECT_EQ(p.Pixel(4, 0), Paper);
  EXPECT_EQ(p.Pixel(4, 1), Numbered(0, 0));
  EXPECT_EQ(p.Pixel(5, 1), Numbered(1, 0));
  EXPECT_EQ(p.Pixel(5, 2), Numbered(1, 1));
  EXPECT_EQ(p.Pixel(3, 1), Paper);
  EXPECT_EQ(p.Pixel(4, 3), Paper);
  EXPECT_EQ(source.Pixels(), NumberedPixels(4, 4)) << "the copy changed its source";
}

TEST_F(CanvasTest, DisplayLearnsWhichPixelsACopyReallyChanged) {
  std::vector<std::vector<TRect>> parts;
  FunctionDisplay display([&](const TRect& r, std::span<const TRect> changed) {
    changes_.push_back(r);
    parts.emplace_back(changed.begin(), changed.end());
  });
  target_.Canvas.ShowOn(&display);
  TestSurface frame(6, 4, Paper);
  target_.Canvas.CopyRect(Rect(0, 0, 6, 4), frame.Canvas, Rect(0, 0, 6, 4));
  frame.Pixels().SetPixel(4, 2, clWhite);
  target_.Canvas.CopyRect(Rect(0, 0, 6, 4), frame.Canvas, Rect(0, 0, 6, 4));

  // Told of both copies, whole; only the second changed a pixel.
  EXPECT_EQ(changes_, (std::vector<TRect>{Rect(0, 0, 6, 4), Rect(0, 0, 6, 4)}));
  EXPECT_EQ(parts, (std::vector<std::vector<TRect>>{{}, {Rect(4, 2, 5, 3)}}));
  EXPECT_EQ(target_.Pixels(), frame.Pixels());
}

// What a display is told of a drawing that cannot know which pixels it
// changed: all of the area it drew.
TEST_F(CanvasTest, DisplayIsToldAllOfAScaledOrKeyedDrawingAsChanged) {
  std::vector<std::vector<TRect>> parts;
  FunctionDisplay display([&](const TRect&, std::span<const TRect> changed) {
    parts.emplace_back(changed.begin(), changed.end());
  });
  target_.Canvas.ShowOn(&display);
  const TBitmap paper = Opaque(Filled(1, 1, Paper));
  const TBitmap keyed = SeeThrough(Filled(2, 2, clWhite), clWhite);
  target_.Canvas.StretchDraw(Rect(1, 1, 3, 2), &paper);  // scaled, every pixel as it was
  target_.Canvas.StretchDraw(Rect(2, 0, 4, 2), &keyed);  // keyed, nothing drawn but the key
  EXPECT_EQ(parts, (std::vector<std::vector<TRect>>{{Rect(1, 1, 3, 2)}, {Rect(2, 0, 4, 2)}}));
  EXPECT_EQ(target_.Pixels(), Filled(6, 4, Paper));
}

// A window may stop showing, or end its context, while it is told of a
// drawing; the canvas touches neither afterwards.
TEST_F(CanvasTest, DisplayMayLeaveOrEndTheContextWhileItIsTold) {
  int firstCalls = 0;
  int secondCalls = 0;
  FunctionDisplay second([&](const TRect&, std::span<const TRect>) { ++secondCalls; });
  FunctionDisplay first([&](const TRect&, std::span<const TRect>) {
    ++firstCalls;
    target_.Canvas.ShowOn(&second);
  });
  const TBitmap white = Opaque(Filled(1, 1, clWhite));
  target_.Canvas.ShowOn(&first);
  target_.Canvas.StretchDraw(Rect(0, 0, 1, 1), &white);
  target_.Canvas.StretchDraw(Rect(0, 0, 1, 1), &white);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);

  TCanvas ending;
  ending.Handle = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(ending.Handle, 2, 2);
  SelectObject(ending.Handle, bitmap);
  FunctionDisplay ender([&](const TRect&, std::span<const TRect>) { DeleteDC(ending.Handle); });
  ending.ShowOn(&ender);
  ending.StretchDraw(Rect(0, 0, 2, 2), &white);
  EXPECT_EQ(SelectedPixels(ending.Handle), nullptr);
  EXPECT_EQ(*BitmapPixels(bitmap), Filled(2, 2, clWhite));
  EXPECT_THROW(ending.StretchDraw(Rect(0, 0, 1, 1), &white), Exception);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(CanvasTest, DrawingWithoutALiveContextThrows) {
  TCanvas unbound;
  const TBitmap bitmap = Opaque(Filled(1, 1, clWhite));
  EXPECT_THROW(unbound.StretchDraw(Rect(0, 0, 1, 1), &bitmap), Exception);
  EXPECT_THROW(unbound.StretchDraw(Rect(0, 0, 1, 1), nullptr), Exception);
  EXPECT_THROW(unbound.CopyRect(Rect(0, 0, 1, 1), target_.Canvas, Rect(0, 0, 1, 1)), Exception);
  EXPECT_THROW(target_.Canvas.CopyRect(Rect(0, 0, 1, 1), unbound, Rect(0, 0, 1, 1)), Exception);

  TCanvas ended;
  ended.Handle = CreateCompatibleDC(nullptr);
  DeleteDC(ended.Handle);
  EXPECT_THROW(ended.StretchDraw(Rect(0, 0, 1, 1), &bitmap), Exception);
  EXPECT_EQ(target_.Pixels(), Filled(6, 4, Paper));
}

TEST_F(CanvasTest, RefusesGraphicsThatAreNotBitmaps) {
  struct Drawing : TGraphic {
    int32_t Width() const override { return 1; }
    int32_t Height() const override { return 1; }
  } drawing;
  EXPECT_THROW(target_.Canvas.StretchDraw(Rect(0, 0, 1, 1), &drawing), Exception);
}

}  // namespace
