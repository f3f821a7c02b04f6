#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/PixelBitmap.h"

using namespace platform;

namespace {

std::vector<TRect> Since(const PixelBitmap& b, uint64_t version) {
  std::vector<TRect> areas;
  EXPECT_TRUE(b.Log().WrittenSince(version, areas)) << "since version " << version;
  return areas;
}

TEST(WriteLog, TellsTheAreasDrawnSinceAnyRecentVersion) {
  PixelBitmap b(8, 8);
  const uint64_t start = b.Log().Version();
  b.Drew(Rect(0, 0, 2, 2));
  const uint64_t middle = b.Log().Version();
  b.Drew(Rect(3, 3, 5, 6));

  EXPECT_EQ(Since(b, start), (std::vector<TRect>{Rect(0, 0, 2, 2), Rect(3, 3, 5, 6)}));
  EXPECT_EQ(Since(b, middle), (std::vector<TRect>{Rect(3, 3, 5, 6)}));
  EXPECT_EQ(Since(b, b.Log().Version()), std::vector<TRect>{});
  std::vector<TRect> areas{Rect(9, 9, 10, 10)};
  EXPECT_FALSE(b.Log().WrittenSince(b.Log().Version() + 1, areas)) << "a version not yet reached";
  EXPECT_EQ(areas, std::vector<TRect>{Rect(9, 9, 10, 10)}) << "left as it was";
}

TEST(WriteLog, KnowsOnlyTheNewestWrites) {
  PixelBitmap b(4, 4);
  const uint64_t start = b.Log().Version();
  for (uint64_t i = 0; i < WriteLog::Kept; ++i) {
    b.Drew(Rect(0, 0, 1, 1));
  }
  EXPECT_EQ(Since(b, start).size(), WriteLog::Kept);
  b.Drew(Rect(1, 1, 2, 2));
  std::vector<TRect> areas;
  EXPECT_FALSE(b.Log().WrittenSince(start, areas));
  EXPECT_EQ(Since(b, start + 1).size(), WriteLog::Kept);
}

// Every way of writing that does not say where counts as writing anywhere.
TEST(WriteLog, WritesThatDoNotSayWhereHideEverythingBefore) {
  const std::vector<std::pair<std::string, std::function<void(PixelBitmap&)>>> writes = {
      {"Row", [](PixelBitmap& b) { b.Row(1)[1] = 7; }},
      {"Data", [](PixelBitmap& b) { b.Data()[0] = 7; }},
      {"SetPixel", [](PixelBitmap& b) { b.SetPixel(2, 2, 7); }},
      {"Fill", [](PixelBitmap& b) { b.Fill(7); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    PixelBitmap b(4, 4);
    b.Drew(Rect(0, 0, 1, 1));
    const uint64_t before = b.Log().Version();
    write(b);
    std::vector<TRect> areas;
    EXPECT_FALSE(b.Log().WrittenSince(before, areas));
    EXPECT_FALSE(b.Log().WrittenSince(0, areas));
    b.Drew(Rect(2, 2, 3, 3));
    EXPECT_EQ(Since(b, b.Log().Version() - 1), std::vector<TRect>{Rect(2, 2, 3, 3)});
  }
}

// A remembered identity must never meet other pixels under the same name.
TEST(WriteLog, CopiesAndMovesAreNewBitmapsWithThePixelsEqual) {
  PixelBitmap original(3, 2);
  original.Fill(5);
  const uint64_t id = original.Log().Identity();

  PixelBitmap copy = original;
  EXPECT_NE(copy.Log().Identity(), id);
  EXPECT_EQ(copy, original) << "the log is not part of the picture";

  PixelBitmap assigned(1, 1);
  const uint64_t assignedId = assigned.Log().Identity();
  assigned = original;
  EXPECT_NE(assigned.Log().Identity(), assignedId);
  EXPECT_NE(assigned.Log().Identity(), id);

  PixelBitmap moved = std::move(copy);
  EXPECT_EQ(moved, original);
  EXPECT_NE(moved.Log().Identity(), id);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
  EXPECT_NE(moved.Log().Identity(), copy.Log().Identity());
  // An empty bitmap, not a size whose rows point at nothing.
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
  EXPECT_TRUE(copy.Empty() && copy.Width() == 0 && copy.Height() == 0 && copy.PixelCount() == 0);

  const uint64_t movedId = moved.Log().Identity();
  assigned = std::move(moved);
  EXPECT_NE(assigned.Log().Identity(), movedId);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
  EXPECT_NE(moved.Log().Identity(), movedId);
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what a move leaves
  EXPECT_TRUE(moved.Empty() && moved.Width() == 0 && moved.PixelCount() == 0);
  EXPECT_EQ(assigned, original);
  EXPECT_EQ(original.Log().Identity(), id);
}

// Equal means the same picture: the same size and the same pixels, however
// each was written.
TEST(WriteLog, BitmapsCompareByPictureNotByHistory) {
  PixelBitmap drawn(3, 2);
  drawn.RowToDraw(1)[2] = 9;
  drawn.Drew(Rect(2, 1, 3, 2));
  PixelBitmap set(3, 2);
  set.Fill(4);
  set.Fill(0);
  set.SetPixel(2, 1, 9);
  EXPECT_EQ(drawn, set);

  PixelBitmap otherPixel = set;
  otherPixel.SetPixel(0, 0, 1);
  EXPECT_FALSE(otherPixel == set);
  // The same six pixels the other way round are another picture.
  PixelBitmap turned(2, 3);
  EXPECT_FALSE(PixelBitmap(3, 2) == turned);
  EXPECT_FALSE(PixelBitmap() == PixelBitmap(0, 5)) << "no pixels, yet another size";
}

}  // namespace
