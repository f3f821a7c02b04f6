#include <gtest/gtest.h>

#include <vector>

#include "platform/web/CanvasPixels.h"

using platform::PixelBitmap;
using platform::Rect;
using platform::TRect;
using platform::web::ToCanvasBytes;

namespace {

// A 4 x 3 bitmap whose pixel x, y is 0xAA, then x, then y, then 0x0y: a
// top byte that is not zero, as an alpha reader would misread it.
PixelBitmap Numbered() {
  PixelBitmap b(4, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      b.SetPixel(x, y,
                 0xAA000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 |
                     static_cast<uint32_t>(y));
    }
  }
  return b;
}

TEST(CanvasPixels, RedGreenBlueOpaqueRowByRowWithinTheBitmap) {
  const PixelBitmap pixels = Numbered();
  const struct {
    const char* name = "";
    TRect area;
    TRect put;
  } cases[] = {
      {"whole", Rect(0, 0, 4, 3), Rect(0, 0, 4, 3)},
      {"inner", Rect(1, 1, 3, 3), Rect(1, 1, 3, 3)},
      {"past every edge", Rect(-2, -1, 9, 7), Rect(0, 0, 4, 3)},
      {"one pixel", Rect(3, 2, 4, 3), Rect(3, 2, 4, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> rgba(3, 0x55);  // left over from an earlier area
    ASSERT_EQ(ToCanvasBytes(pixels, c.area, rgba), c.put);
    std::vector<uint8_t> want;
    for (int32_t y = c.put.Top; y < c.put.Bottom; ++y) {
      for (int32_t x = c.put.Left; x < c.put.Right; ++x) {
        want.insert(want.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                 static_cast<uint8_t>(y), 0xFF});
      }
    }
    EXPECT_EQ(rgba, want);
  }
}

TEST(CanvasPixels, AnAreaOutsideTheBitmapGivesNothing) {
  const PixelBitmap pixels = Numbered();
  for (const TRect area : {Rect(4, 0, 6, 2), Rect(0, -3, 4, 0), Rect(2, 2, 2, 3)}) {
    std::vector<uint8_t> rgba(8, 1);
    EXPECT_TRUE(ToCanvasBytes(pixels, area, rgba).IsEmpty());
    EXPECT_TRUE(rgba.empty());
  }
  std::vector<uint8_t> rgba;
  EXPECT_TRUE(ToCanvasBytes(PixelBitmap(), Rect(0, 0, 5, 5), rgba).IsEmpty());
}

}  // namespace
