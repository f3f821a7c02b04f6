#include "platform/gdi/ChangedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

struct Row {
  int32_t y, left, right;
};

struct Case {
  std::string name;
  std::vector<Row> rows;
  std::vector<TRect> boxes;
};

std::vector<TRect> Gather(const std::vector<Row>& rows) {
  ChangedRows changed;
  for (const Row& r : rows) {
    changed.Add(r.y, r.left, r.right);
  }
  return std::vector<TRect>(changed.begin(), changed.end());
}

TEST(ChangedRows, GathersRowsIntoBoxesThatKeepApartWhatIsApart) {
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"empty spans count for nothing", {{0, 3, 3}, {1, 5, 2}}, {}},
      {"one row", {{4, 2, 7}}, {Rect(2, 4, 7, 5)}},
      // A sprite's old and new place, overlapping: one box for both.
      {"sprite moved diagonally",
       {{1, 2, 5}, {2, 2, 5}, {3, 2, 7}, {4, 4, 7}, {5, 4, 7}},
       {Rect(2, 1, 7, 6)}},
      {"rows apart", {{0, 0, 2}, {1, 0, 2}, {5, 8, 12}}, {Rect(0, 0, 2, 2), Rect(8, 5, 12, 6)}},
      {"adjacent rows, columns apart",
       {{0, 0, 2}, {1, 0, 2}, {2, 9, 12}},
       {Rect(0, 0, 2, 2), Rect(9, 2, 12, 3)}},
      {"columns that touch", {{0, 0, 2}, {1, 2, 4}}, {Rect(0, 0, 4, 2)}},
      {"columns that touch on the left", {{0, 2, 4}, {1, 0, 2}}, {Rect(0, 0, 4, 2)}},
      {"columns a pixel apart", {{0, 3, 5}, {1, 0, 2}}, {Rect(3, 0, 5, 1), Rect(0, 1, 2, 2)}},
      {"sprite moved left", {{1, 4, 7}, {2, 2, 5}, {3, 2, 5}}, {Rect(2, 1, 7, 4)}},
      {"a wider row below", {{0, 2, 3}, {1, 0, 6}}, {Rect(0, 0, 6, 2)}},
      {"a gap of one row", {{0, 0, 2}, {2, 0, 2}}, {Rect(0, 0, 2, 1), Rect(0, 2, 2, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Gather(c.rows), c.boxes);
  }
}

TEST(ChangedRows, PastTheLastBoxRowsWidenItAndStillCoverEverything) {
  std::vector<Row> rows;
  for (int32_t y = 0; y < 2 * static_cast<int32_t>(ChangedRows::MaxAreas); y += 2) {
    rows.push_back({y, y, y + 1});  // every other row: each its own box
  }
  rows.push_back({40, 30, 31});
  const std::vector<TRect> boxes = Gather(rows);
  ASSERT_EQ(boxes.size(), ChangedRows::MaxAreas);
  const int32_t lastOwn = 2 * static_cast<int32_t>(ChangedRows::MaxAreas - 1);
  EXPECT_EQ(boxes.back(), Rect(lastOwn, lastOwn, 31, 41));
}

TEST(ChangedRows, ClearStartsAgain) {
  ChangedRows changed;
  changed.Add(3, 0, 4);
  changed.Clear();
  EXPECT_TRUE(changed.empty());
  changed.Add(1, 2, 3);
  EXPECT_EQ(std::vector<TRect>(changed.begin(), changed.end()),
            std::vector<TRect>{Rect(2, 1, 3, 2)});
}

}  // namespace
