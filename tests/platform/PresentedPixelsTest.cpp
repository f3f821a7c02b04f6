#include "platform/PresentedPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Surfaces.h"

namespace {

constexpr int32_t W = 12;
constexpr int32_t H = 8;
constexpr TRect Whole{0, 0, W, H};
constexpr TColor Mark = 0xABCDEF;

void Paint(PixelBitmap& p, const TRect& r) {
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    for (int32_t x = r.Left; x < r.Right; ++x) {
      p.SetPixel(x, y, Mark);
    }
  }
}

// A copy that has presented a numbered picture; each case changes some
// pixels of the picture and asks what to present next.
class PresentedPixelsTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }

  void Reset() {
    presented.Resize(W, H);
    presented.Update(before, Whole);
    ASSERT_EQ(presented.Pixels(), before);
  }

  const PixelBitmap before = NumberedPixels(W, H);
  PixelBitmap now = NumberedPixels(W, H);
  PresentedPixels presented;
};

struct Case {
  std::string name;
  std::vector<TRect> painted;
  TRect area;
  std::vector<TRect> expected;
};

TEST_F(PresentedPixelsTest, ReturnsWhatChangedAndTakesItOver) {
  const std::vector<Case> cases = {
      {"nothing changed", {}, Whole, {}},
      {"first pixel", {Rect(0, 0, 1, 1)}, Whole, {Rect(0, 0, 1, 1)}},
      {"last pixel", {Rect(W - 1, H - 1, W, H)}, Whole, {Rect(W - 1, H - 1, W, H)}},
      {"one block", {Rect(3, 2, 7, 5)}, Whole, {Rect(3, 2, 7, 5)}},
      // A sprite's old and new place, overlapping: one box for both.
      {"block moved diagonally", {Rect(2, 1, 5, 4), Rect(4, 3, 7, 6)}, Whole, {Rect(2, 1, 7, 6)}},
      {"blocks on rows apart",
       {Rect(0, 0, 2, 2), Rect(8, 5, 12, 7)},
       Whole,
       {Rect(0, 0, 2, 2), Rect(8, 5, 12, 7)}},
      {"blocks on adjacent rows, columns apart",
       {Rect(0, 0, 2, 2), Rect(9, 2, 12, 4)},
       Whole,
       {Rect(0, 0, 2, 2), Rect(9, 2, 12, 4)}},
      {"blocks whose columns touch",
       {Rect(0, 0, 2, 2), Rect(2, 2, 4, 3)},
       Whole,
       {Rect(0, 0, 4, 3)}},
      {"two pixels on one row", {Rect(1, 3, 2, 4), Rect(10, 3, 11, 4)}, Whole, {Rect(1, 3, 11, 4)}},
      {"change outside the area", {Rect(0, 0, 1, 1)}, Rect(1, 1, W, H), {}},
      {"area cuts a block", {Rect(2, 2, 8, 6)}, Rect(4, 0, W, 4), {Rect(4, 2, 8, 4)}},
      {"area larger than the picture",
       {Rect(W - 2, 0, W, 1)},
       Rect(-5, -5, W + 9, H + 9),
       {Rect(W - 2, 0, W, 1)}},
      {"empty area", {Rect(0, 0, W, H)}, Rect(5, 5, 5, 9), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    now = before;
    for (const TRect& r : c.painted) {
      Paint(now, r);
    }
    EXPECT_EQ(presented.Update(now, c.area), c.expected);
    // Inside the area the copy is what was drawn, outside it what was shown.
    PixelBitmap expectedCopy = before;
    for (const TRect& r : c.painted) {
      Paint(expectedCopy, r);
    }
    for (int32_t y = 0; y < H; ++y) {
      for (int32_t x = 0; x < W; ++x) {
        const bool inArea =
            x >= c.area.Left && x < c.area.Right && y >= c.area.Top && y < c.area.Bottom;
        if (!inArea) {
          expectedCopy.SetPixel(x, y, before.Pixel(x, y));
        }
      }
    }
    EXPECT_EQ(presented.Pixels(), expectedCopy);
    // Asked again, nothing has changed any more.
    EXPECT_EQ(presented.Update(now, c.area), std::vector<TRect>{});
  }
}

TEST_F(PresentedPixelsTest, ResizeKeepsWhatBothSizesShareAndStartsTheRestBlack) {
  presented.Resize(W + 3, H - 2);
  const PixelBitmap& copy = presented.Pixels();
  ASSERT_EQ(copy.Width(), W + 3);
  ASSERT_EQ(copy.Height(), H - 2);
  for (int32_t y = 0; y < H - 2; ++y) {
    for (int32_t x = 0; x < W + 3; ++x) {
      EXPECT_EQ(copy.Pixel(x, y), x < W ? before.Pixel(x, y) : clBlack) << x << "," << y;
    }
  }
  // The new columns count as changed once something is drawn there.
  PixelBitmap wider = Filled(W + 3, H - 2, clBlack);
  for (int32_t y = 0; y < H - 2; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      wider.SetPixel(x, y, before.Pixel(x, y));
    }
  }
  Paint(wider, Rect(W, 1, W + 2, 2));
  EXPECT_EQ(presented.Update(wider, Rect(0, 0, W + 3, H - 2)),
            std::vector<TRect>{Rect(W, 1, W + 2, 2)});
}

TEST_F(PresentedPixelsTest, PictureOfAnotherSizeIsComparedWhereBothReach) {
  PixelBitmap smaller = NumberedPixels(W - 4, H - 3);
  Paint(smaller, Rect(W - 5, H - 4, W - 4, H - 3));
  EXPECT_EQ(presented.Update(smaller, Whole), std::vector<TRect>{Rect(W - 5, H - 4, W - 4, H - 3)});
}

}  // namespace
