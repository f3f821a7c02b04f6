#include <gtest/gtest.h>

#include "platform/bmp/BmpReader.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/PixelExpect.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Image;

namespace {

// Index 0 is a colour of its own, so skipped pixels (index 0) and missing
// ones (black) can be told apart. Indices 4 and up are past the table.
constexpr TColor I0 = 0x0A0B0C;
constexpr TColor A = 0xAA0000;
constexpr TColor B = 0x00BB00;
constexpr TColor C = 0x0000CC;
constexpr TColor X = clBlack;

struct RleCase {
  std::string name;
  bool four;
  std::vector<uint8_t> codes;
  std::vector<TColor> expected;  // 4 x 3, top row first
};

std::vector<RleCase> Cases() {
  // Rows are stored bottom first: the first codes paint the last row.
  return {
      {"RunsAndLines",
       false,
       {2, 1, 2, 2, 0, 0, 4, 3, 0, 0, 1, 1, 3, 2, 0, 1},
       {A, B, B, B, C, C, C, C, A, A, B, B}},
      {"RunPastRowEndIsClipped",
       false,
       {9, 1, 0, 0, 2, 2, 0, 1},
       {I0, I0, I0, I0, B, B, I0, I0, A, A, A, A}},
      {"LiteralPastRowEndIsClippedAndSkipped",
       false,
       {0, 5, 1, 2, 3, 1, 2, 0, 0, 0, 1, 3, 0, 1},
       {I0, I0, I0, I0, C, I0, I0, I0, A, B, C, A}},
      {"LiteralOfOddLengthIsPadded",
       false,
       {0, 3, 3, 2, 1, 0, 1, 1, 0, 1},
       {I0, I0, I0, I0, I0, I0, I0, I0, C, B, A, A}},
      {"DeltaSkipsToIndexZero",
       false,
       {1, 1, 0, 2, 2, 1, 1, 2, 0, 1},
       {I0, I0, I0, I0, I0, I0, I0, B, A, I0, I0, I0}},
      {"DeltaPastLastRowEndsPicture",
       false,
       {1, 1, 0, 2, 0, 3, 4, 2, 0, 1},
       {I0, I0, I0, I0, I0, I0, I0, I0, A, I0, I0, I0}},
      {"EndOfLinePastLastRowEndsPicture",
       false,
       {0, 0, 0, 0, 4, 3, 0, 0, 4, 2},
       {C, C, C, C, I0, I0, I0, I0, I0, I0, I0, I0}},
      {"EarlyEndOfBitmapLeavesIndexZero",
       false,
       {4, 2, 0, 1, 4, 3},
       {I0, I0, I0, I0, I0, I0, I0, I0, B, B, B, B}},
      {"IndexPastTableIsBlack", false, {4, 7, 0, 1}, {I0, I0, I0, I0, I0, I0, I0, I0, X, X, X, X}},
      {"DataEndingEarlyLeavesBlack",
       false,
       {0, 2, 2, 0, 2, 1, 0, 0, 2, 3},
       {X, X, X, X, C, C, X, X, I0, I0, A, A}},
      {"DataEndingInLiteralLeavesBlack", false, {0, 4, 1, 2}, {X, X, X, X, X, X, X, X, A, B, X, X}},
      {"DataEndingInDeltaLeavesBlack",
       false,
       {1, 1, 0, 2, 1},
       {X, X, X, X, X, X, X, X, A, X, X, X}},
      {"NoDataAtAll", false, {}, {X, X, X, X, X, X, X, X, X, X, X, X}},
      {"DataEndingInsideAPairLeavesBlack", false, {4, 1, 0}, {X, X, X, X, X, X, X, X, A, A, A, A}},
      {"DeltaAsTheLastTwoBytesLeavesBlack",
       false,
       {1, 1, 0, 2},
       {X, X, X, X, X, X, X, X, A, X, X, X}},
      // The delta is taken: black starts where it points.
      {"DataEndingAfterADeltaLeavesBlackFromItsTarget",
       false,
       {1, 1, 0, 2, 2, 1},
       {X, X, X, X, I0, I0, I0, X, A, I0, I0, I0}},
      // Runs and literals starting at the right edge of a row that has
      // another row after it in memory must not spill into that one.
      {"RunStartingAtTheRightEdgeDrawsNothing",
       false,
       {4, 1, 0, 0, 4, 2, 3, 3, 0, 0, 1, 3, 0, 1},
       {C, I0, I0, I0, B, B, B, B, A, A, A, A}},
      {"LiteralStartingAtTheRightEdgeDrawsNothing",
       false,
       {4, 1, 0, 0, 4, 2, 0, 3, 3, 3, 3, 0, 0, 0, 1, 3, 0, 1},
       {C, I0, I0, I0, B, B, B, B, A, A, A, A}},
      {"Rle4RunStartingAtTheRightEdgeDrawsNothing",
       true,
       {4, 0x11, 0, 0, 4, 0x22, 3, 0x33, 0, 0, 1, 0x30, 0, 1},
       {C, I0, I0, I0, B, B, B, B, A, A, A, A}},
      {"Rle4LiteralStartingAtTheRightEdgeDrawsNothing",
       true,
       {4, 0x11, 0, 0, 4, 0x22, 0, 3, 0x33, 0x30, 0, 0, 1, 0x30, 0, 1},
       {C, I0, I0, I0, B, B, B, B, A, A, A, A}},
      {"Rle4RunAlternates",
       true,
       {3, 0x12, 0, 0, 4, 0x33, 0, 1},
       {I0, I0, I0, I0, C, C, C, C, A, B, A, I0}},
      {"Rle4LiteralIsPaddedToWords",
       true,
       {0, 5, 0x32, 0x11, 0x20, 0, 0, 0, 5, 0x21, 0, 1},
       {I0, I0, I0, I0, B, A, B, A, C, B, A, A}},
      {"Rle4LiteralOfOddLength",
       true,
       {0, 3, 0x32, 0x10, 1, 0x20, 0, 1},
       {I0, I0, I0, I0, I0, I0, I0, I0, C, B, A, B}},
      // Whole 16-bit words: nothing to skip after them.
      {"Rle4LiteralOfFourPixels",
       true,
       {0, 4, 0x12, 0x31, 0, 0, 2, 0x33, 0, 1},
       {I0, I0, I0, I0, C, C, I0, I0, A, B, C, A}},
      {"Rle4LiteralOfEightPixelsClipped",
       true,
       {0, 8, 0x12, 0x31, 0x23, 0x12, 0, 0, 2, 0x33, 0, 1},
       {I0, I0, I0, I0, C, C, I0, I0, A, B, C, A}},
      {"Rle4LiteralWithOneVisiblePixel",
       true,
       {3, 0x11, 0, 3, 0x23, 0x10, 0, 0, 1, 0x30, 0, 1},
       {I0, I0, I0, I0, C, I0, I0, I0, A, A, A, B}},
      // Data ending inside a literal: the pixels of the bytes present, then black.
      {"Rle4LiteralCutShortAfterWholeBytes",
       true,
       {0, 7, 0x12, 0x31},
       {X, X, X, X, X, X, X, X, A, B, C, A}},
      {"Rle4LiteralCutShortAfterOneByte", true, {0, 7, 0x12}, {X, X, X, X, X, X, X, X, A, B, X, X}},
      {"Rle4RunPastRowEndIsClipped",
       true,
       {0, 2, 3, 0, 200, 0x12, 0, 0, 1, 0x30, 0, 1},
       {I0, I0, I0, I0, C, I0, I0, I0, I0, I0, I0, A}},
  };
}

void PrintTo(const RleCase& c, std::ostream* os) {
  *os << c.name;
}

class RleCodes : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleCodes, DecodeAsExpected) {
  const RleCase& c = GetParam();
  Image img;
  img.width = 4;
  img.height = 3;
  img.bits = c.four ? 4 : 8;
  img.compression = c.four ? Compression::Rle4 : Compression::Rle8;
  img.palette = {I0, A, B, C};
  img.pixelData = c.codes;
  EXPECT_TRUE(PixelsAre(DecodeBmp(bmpwrite::Write(img)), 4, 3, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Bmp, RleCodes, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
