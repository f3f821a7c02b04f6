#include <gtest/gtest.h>

#include "platform/win32/PixelScale.h"

namespace {

using platform::win32::GamePixelsOf;
using platform::win32::ToGamePixels;
using platform::win32::WholeScale;

TEST(Win32PixelScale, BlocksAreTheWholePartOfTheDisplaysScale) {
  const struct {
    UINT dpi;
    int scale;
  } cases[] = {
      {96, 1},  {120, 1}, {144, 1},  // 100, 125, 150 %: the game's own size
      {191, 1}, {192, 2}, {240, 2}, {288, 3},
      {384, 4}, {72, 1},  {0, 1},  // below 100 % or unknown: never smaller than a pixel
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeScale(c.dpi), c.scale) << c.dpi << " dpi";
  }
}

TEST(Win32PixelScale, PointerOffsetsRoundDownSoOutsideStaysOutside) {
  const struct {
    int screen;
    int scale;
    int game;
  } cases[] = {
      {0, 2, 0},   {1, 2, 0},   {2, 2, 1},   {401, 2, 200},
      {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2},  // left of or above the window
      {8, 3, 2},   {-1, 1, -1}, {7, 1, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToGamePixels(c.screen, c.scale), c.game) << c.screen << " at " << c.scale;
  }
}

TEST(Win32PixelScale, AreaTakesEveryGamePixelItTouches) {
  // A repaint of screen pixels 3..6 at scale 2 covers game pixels 1..3.
  const RECT area = GamePixelsOf(RECT{3, 1, 7, 4}, 2);
  EXPECT_EQ(area.left, 1);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 4);
  EXPECT_EQ(area.bottom, 2);
  const RECT whole = GamePixelsOf(RECT{0, 0, 1182, 884}, 2);
  EXPECT_EQ(whole.right, 591);
  EXPECT_EQ(whole.bottom, 442);
}

}  // namespace
