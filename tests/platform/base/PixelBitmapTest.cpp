#include "platform/base/PixelBitmap.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"

using namespace platform;

namespace {

constexpr int32_t Side = PixelBitmap::MaxSide;

// Sizes at and just past each cap. The refused ones must be refused before
// any memory is asked for; the largest accepted are only asked about.
TEST(PixelBitmapSize, IsRefusedPastEachCapAndNamedInTheError) {
  const struct {
    int32_t width, height;
    bool fits;
  } cases[] = {
      {0, 0, true},         {0, 7, true},         {7, 0, true},
      {Side, 1, true},      {1, Side, true},      {Side, 4096, true},
      {4096, Side, true},   {-1, 1, false},       {1, -1, false},
      {Side + 1, 1, false}, {1, Side + 1, false}, {Side, 4097, false},
      {4097, Side, false},  {Side + 1, 0, false}, {INT32_MIN, INT32_MIN, false},
  };
  for (const auto& c : cases) {
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    EXPECT_EQ(SizeFitsCaps(c.width, c.height), c.fits) << size;
    if (!c.fits) {
      try {
        PixelBitmap refused(c.width, c.height);
        ADD_FAILURE() << size << " was made";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bitmap size " + size + " is out of range");
      }
    } else if (int64_t{c.width} * c.height <= Side) {
      const PixelBitmap made(c.width, c.height);
      EXPECT_EQ(made.Width(), c.width);
      EXPECT_EQ(made.Height(), c.height);
      EXPECT_EQ(made.PixelCount(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    }
  }
}

// Both ways of moving leave an empty 0 x 0 bitmap behind and take the whole
// size along, whatever size the target had.
TEST(PixelBitmapMove, TakesTheSizeAndLeavesNothing) {
  PixelBitmap from(3, 2);
  from.Fill(7);
  PixelBitmap constructed(std::move(from));
  EXPECT_EQ(constructed.Width(), 3);
  EXPECT_EQ(constructed.Height(), 2);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
  EXPECT_EQ(std::pair(from.Width(), from.Height()), std::pair(0, 0));
  EXPECT_EQ(from.PixelCount(), 0u);

  PixelBitmap assigned(5, 9);
  assigned = std::move(constructed);
  EXPECT_EQ(std::pair(assigned.Width(), assigned.Height()), std::pair(3, 2));
  EXPECT_EQ(assigned.Pixel(2, 1), 7u);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
  EXPECT_EQ(std::pair(constructed.Width(), constructed.Height()), std::pair(0, 0));
  EXPECT_EQ(constructed.PixelCount(), 0u);
  EXPECT_TRUE(constructed.Empty());

  // Onto itself: nothing lost.
  PixelBitmap& same = assigned;
  assigned = std::move(same);
  EXPECT_EQ(std::pair(assigned.Width(), assigned.Height()), std::pair(3, 2));
  EXPECT_EQ(assigned.PixelCount(), 6u);
}

}  // namespace
