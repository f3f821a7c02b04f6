#include "platform/gdi/RasterRows.h"

#include <vector>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Column tables of every shape a draw makes: enlarged (steps of 0 and 1),
// shrunk by less than half (1 and 2), by more (far apart), and running up
// to the last source pixel, where a block of 8 or 16 would reach past the
// row. Lengths that are not multiples of 8 leave a tail.
struct RowCase {
  const char* Name;
  std::vector<int32_t> Steps;  // repeated to build the table from index 0
  int32_t SourceWidth;
  int32_t Length;
};

const RowCase RowCases[] = {
    {"Same", {1}, 40, 40},
    {"Enlarged", {0, 1, 1}, 30, 44},
    {"Doubled", {0, 1}, 21, 41},
    {"ShrunkALittle", {1, 2, 1}, 60, 37},
    // Eight destination pixels over nine source pixels: one block of 8 is
    // not enough.
    {"EightOverNine", {1, 1, 1, 1, 1, 1, 2, 1}, 60, 48},
    {"ShrunkToHalf", {2}, 64, 32},
    {"ShrunkToAThird", {3}, 90, 30},
    {"ShrunkFar", {17, 13}, 400, 27},
    {"OnePixelRepeated", {0}, 1, 19},
    {"SpanOfSixteenTakesTheSlowRoad", {2, 2, 2, 2, 2, 2, 4}, 200, 40},
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.Name;
}

class StretchRows : public testing::TestWithParam<RowCase> {};

TEST_P(StretchRows, EveryLoopPicksThePixelsTheTableNames) {
  const RowCase& c = GetParam();
  std::vector<int32_t> columns;
  columns.reserve(static_cast<size_t>(c.Length));
  for (int32_t i = 0, at = 0; i < c.Length; ++i) {
    columns.push_back(at);
    at += c.Steps[static_cast<size_t>(i) % c.Steps.size()];
  }
  ASSERT_LT(columns.back(), c.SourceWidth) << "bad case";
  // Shift the table so that it ends on the last source pixel as well as
  // starting on the first.
  for (const int32_t shift : {0, c.SourceWidth - 1 - columns.back()}) {
    std::vector<uint32_t> source(static_cast<size_t>(c.SourceWidth));
    for (int32_t x = 0; x < c.SourceWidth; ++x) {
      source[static_cast<size_t>(x)] = 0x10000 + static_cast<uint32_t>(x);
    }
    std::vector<int32_t> shifted = columns;
    for (int32_t& col : shifted) {
      col += shift;
    }
    std::vector<uint32_t> expected;
    expected.reserve(shifted.size());
    for (const int32_t col : shifted) {
      expected.push_back(0x10000 + static_cast<uint32_t>(col));
    }
    // One spare pixel on each side of the destination must stay untouched.
    std::vector<uint32_t> fast(shifted.size() + 2, 0xABCDEF);
    std::vector<uint32_t> portable(shifted.size() + 2, 0xABCDEF);
    StretchRow(fast.data() + 1, source.data(), c.SourceWidth, shifted.data(), c.Length);
    StretchRowPortable(portable.data() + 1, source.data(), shifted.data(), c.Length);
    for (auto* row : {&fast, &portable}) {
      EXPECT_EQ(row->front(), 0xABCDEFU);
      EXPECT_EQ(row->back(), 0xABCDEFU);
      EXPECT_EQ(std::vector<uint32_t>(row->begin() + 1, row->end() - 1), expected)
          << (row == &fast ? "fastest loop" : "portable loop") << ", shift " << shift;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, StretchRows, testing::ValuesIn(RowCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
