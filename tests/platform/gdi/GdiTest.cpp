#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

// Every test must free what it made: the count of live objects at the end
// is the count at the start.
class Gdi : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(LiveGdiObjects(), before_) << "objects left alive"; }

  GdiObjectCount before_ = LiveGdiObjects();
};

TEST_F(Gdi, NewContextHoldsAOneByOneDefaultBitmap) {
  const HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(dc);
  const PixelBitmap* held = SelectedPixels(dc);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Width(), 1);
  EXPECT_EQ(held->Height(), 1);

  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
  const HGDIOBJ replaced = SelectObject(dc, bitmap);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(BitmapPixels(HBITMAP(replaced))->Width(), 1);
  EXPECT_EQ(SelectedPixels(dc), BitmapPixels(bitmap));

  // Putting the default back hands out ours, which is then free to delete.
  EXPECT_EQ(SelectObject(dc, replaced), HGDIOBJ(bitmap));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(Gdi, NewBitmapIsBlackOfTheAskedSize) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 4);
  ASSERT_TRUE(bitmap);
  const PixelBitmap* pixels = BitmapPixels(bitmap);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(*pixels, Filled(5, 4, clBlack));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(Gdi, RefusesBitmapsItCannotMake) {
  const HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(CreateCompatibleBitmap(dc, -1, 4));
  EXPECT_FALSE(CreateCompatibleBitmap(dc, 4, -1));
  EXPECT_FALSE(CreateCompatibleBitmap(dc, PixelBitmap::MaxSide + 1, 1));
  EXPECT_FALSE(CreateCompatibleBitmap(dc, 8192, 8193)) << "past the pixel count";
  EXPECT_FALSE(CreateCompatibleBitmap(nullptr, 4, 4));

  const HBITMAP empty = CreateCompatibleBitmap(dc, 0, 0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(BitmapPixels(empty)->Empty());
  EXPECT_TRUE(DeleteObject(empty));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(CreateCompatibleBitmap(dc, 4, 4)) << "made on an ended context";
  EXPECT_FALSE(CreateCompatibleDC(dc)) << "compatible with an ended context";
}

TEST(SizeWithinCaps, KeepsTheTopLeftPartThatAPictureMayHold) {
  constexpr int32_t Side = PixelBitmap::MaxSide;
  struct Case {
    int32_t width = 0;
    int32_t height = 0;
    PixelSize within;
  };
  const Case cases[] = {
      {591, 396, {591, 396}},
      {0, 0, {0, 0}},
      {-3, 7, {0, 7}},
      {Side, 4096, {Side, 4096}},  // exactly the pixel count
      {Side + 1, 50, {Side, 50}},
      {50, Side + 1, {50, Side}},
      {8192, 8230, {8192, 8192}},
      {20000, 20000, {Side, 4096}},
      {Side, 4097, {Side, 4096}},
      {1, INT32_MAX, {1, Side}},
  };
  for (const Case& c : cases) {
    const PixelSize got = SizeWithinCaps(c.width, c.height);
    EXPECT_EQ(got, c.within) << c.width << " x " << c.height << " gave " << got.Width << " x "
                             << got.Height;
    EXPECT_TRUE(SizeFitsCaps(got.Width, got.Height));
  }
}

TEST_F(Gdi, SelectedBitmapCannotBeDeletedUntilItsContextEnds) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  SelectObject(dc, bitmap);

  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_NE(BitmapPixels(bitmap), nullptr) << "a refused delete freed the bitmap";

  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(BitmapPixels(bitmap), nullptr);

  // Second deletes of either are refused, not repeated.
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_FALSE(DeleteObject(bitmap));
}

TEST_F(Gdi, BitmapLivesInOneContextAtATime) {
  const HDC first = CreateCompatibleDC(nullptr);
  const HDC second = CreateCompatibleDC(first);
  const HBITMAP bitmap = CreateCompatibleBitmap(first, 2, 2);
  const PixelBitmap* secondDefault = SelectedPixels(second);

  SelectObject(first, bitmap);
  EXPECT_FALSE(SelectObject(second, bitmap));
  EXPECT_EQ(SelectedPixels(second), secondDefault) << "a refused select changed the context";
  EXPECT_EQ(SelectObject(first, bitmap), HGDIOBJ(bitmap)) << "reselecting into its own context";

  // Once the first context lets go, the second may take it.
  const HBITMAP other = CreateCompatibleBitmap(first, 1, 1);
  SelectObject(first, other);
  EXPECT_TRUE(SelectObject(second, bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(other)) << "still held by the first context";

  EXPECT_TRUE(DeleteDC(first));
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(other));
}

TEST_F(Gdi, DefaultBitmapIsSharedAndNeverFreed) {
  const HDC a = CreateCompatibleDC(nullptr);
  const HDC b = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(a, 1, 1);
  const HGDIOBJ defaultBitmap = SelectObject(a, bitmap);
  EXPECT_EQ(SelectedPixels(b), BitmapPixels(HBITMAP(defaultBitmap)));
  EXPECT_TRUE(DeleteObject(defaultBitmap));
  EXPECT_NE(SelectedPixels(b), nullptr);
  EXPECT_EQ(SelectObject(a, defaultBitmap), HGDIOBJ(bitmap));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_TRUE(DeleteDC(b));
}

TEST_F(Gdi, CountsLiveObjects) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  SelectObject(dc, bitmap);
  EXPECT_EQ(LiveGdiObjects(), (GdiObjectCount{before_.Contexts + 1, before_.Bitmaps + 1}));
  DeleteDC(dc);
  EXPECT_EQ(LiveGdiObjects(), (GdiObjectCount{before_.Contexts, before_.Bitmaps + 1}));
  DeleteObject(bitmap);
}

TEST_F(Gdi, DeadOrNullHandlesAreRefusedEverywhere) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  DeleteDC(dc);
  DeleteObject(bitmap);
  const HDC madeUp(uint64_t{0x7FFFFFFF});

  for (const HDC d : {dc, madeUp, HDC{}}) {
    EXPECT_FALSE(SelectObject(d, bitmap));
    EXPECT_EQ(SelectedPixels(d), nullptr);
    EXPECT_FALSE(SetClipRect(d, Rect(0, 0, 1, 1)));
    EXPECT_FALSE(GetClipRect(d));
    EXPECT_FALSE(DeleteDC(d));
  }
  const HDC live = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(SelectObject(live, bitmap)) << "a freed bitmap was selected";
  EXPECT_FALSE(SelectObject(live, nullptr));
  EXPECT_EQ(BitmapPixels(bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
  DeleteDC(live);
}

TEST_F(Gdi, HandlesAreNeverReused) {
  const HDC first = CreateCompatibleDC(nullptr);
  DeleteDC(first);
  const HDC second = CreateCompatibleDC(nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(DeleteDC(first)) << "a stale handle reached a new context";
  EXPECT_TRUE(DeleteDC(second));
}

}  // namespace
