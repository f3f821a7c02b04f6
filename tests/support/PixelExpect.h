/*
 * Checks both sizes before reading a pixel, then stops at the first mismatch in row order and
 * returns a gtest result whose message tells what differed.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/PixelBitmap.h"

namespace platform {

// Compares a whole bitmap with colours given top row first and names the
// first pixel that differs.
inline ::testing::AssertionResult PixelsAre(const PixelBitmap& bitmap, int32_t width,
                                            int32_t height, const std::vector<TColor>& expected) {
  if (bitmap.Width() != width || bitmap.Height() != height) {
    return ::testing::AssertionFailure() << "size " << bitmap.Width() << " x " << bitmap.Height()
                                         << ", expected " << width << " x " << height;
  }
  // A list that is too short would be read past its end below, so a wrong count is reported as the
  // test's own mistake.
  if (expected.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return ::testing::AssertionFailure() << "test error: " << expected.size() << " colours given";
  }
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Rows lie end to end: in a picture 4 wide, pixel (1, 2) is entry 2 * 4 + 1 = 9.
      const TColor want = expected[static_cast<size_t>(y) * width + x];
      if (bitmap.Pixel(x, y) != want) {
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, expected %06X", x, y,
                      bitmap.Pixel(x, y), want);
        return ::testing::AssertionFailure() << text;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace platform
