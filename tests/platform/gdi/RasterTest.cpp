#include "platform/gdi/Raster.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

constexpr TColor Paper = 0x0000AA;
constexpr TRect NoClip{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                       std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};

TRect Whole(const PixelBitmap& p) {
  return Rect(0, 0, p.Width(), p.Height());
}

// Which source index each destination index shows when sourceSize pixels
// are drawn over destSize pixels.
struct ScaleCase {
  const char* Name;
  int32_t SourceSize;
  int32_t DestSize;
  std::vector<int32_t> Survivors;
};

const ScaleCase ScaleCases[] = {
    {"SameSize", 4, 4, {0, 1, 2, 3}},
    {"HalveKeepsEveryOtherFromTheSecond", 4, 2, {1, 3}},
    {"ThirdOfSix", 6, 2, {1, 4}},
    {"FiveToTwo", 5, 2, {1, 3}},
    {"ThreeToOneKeepsTheMiddle", 3, 1, {1}},
    {"SevenToThree", 7, 3, {1, 3, 5}},
    {"DoubleRepeatsEach", 2, 4, {0, 0, 1, 1}},
    {"TwoToThree", 2, 3, {0, 1, 1}},
    {"ThreeToSeven", 3, 7, {0, 0, 1, 1, 1, 2, 2}},
    {"OneToThree", 1, 3, {0, 0, 0}},
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.Name;
}

class NearestPixel : public testing::TestWithParam<ScaleCase> {};

TEST_P(NearestPixel, ColumnsAndRowsSurviveByThePixelUnderEachCentre) {
  const ScaleCase& c = GetParam();
  const PixelBitmap src = NumberedPixels(c.SourceSize, c.SourceSize);
  // Opaque and keyed drawing must pick the same pixels; the key here
  // matches nothing.
  for (const std::optional<TColor> key :
       {std::optional<TColor>{}, std::optional<TColor>{clWhite}}) {
    PixelBitmap dst = Filled(c.DestSize, c.DestSize, Paper);
    RasterScratch scratch;
    const TRect drawn = DrawPixels(dst, Whole(dst), NoClip, src, Whole(src), key, scratch);
    EXPECT_EQ(drawn, Whole(dst));
    for (int32_t y = 0; y < c.DestSize; ++y) {
      for (int32_t x = 0; x < c.DestSize; ++x) {
        EXPECT_EQ(dst.Pixel(x, y), Numbered(c.Survivors[x], c.Survivors[y]))
            << "at " << x << "," << y << (key ? " keyed" : " opaque");
      }
    }
  }
}

TEST_P(NearestPixel, EachAxisScalesOnItsOwn) {
  const ScaleCase& c = GetParam();
  const PixelBitmap src = NumberedPixels(c.SourceSize, 3);
  PixelBitmap dst = Filled(c.DestSize, 3, Paper);
  RasterScratch scratch;
  DrawPixels(dst, Whole(dst), NoClip, src, Whole(src), std::nullopt, scratch);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < c.DestSize; ++x) {
      EXPECT_EQ(dst.Pixel(x, y), Numbered(c.Survivors[x], y)) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, NearestPixel, testing::ValuesIn(ScaleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ColourKey, LeavesOutExactlyTheKeyColour) {
  const PixelBitmap src = PixelsFromRows({{RgbColor(255, 255, 255), RgbColor(254, 255, 255),
                                           RgbColor(255, 255, 254), RgbColor(0x12, 0x34, 0x56)}});
  // Same size (a row copy) and doubled (through the column table).
  for (const int32_t scale : {1, 2}) {
    PixelBitmap dst = Filled(4 * scale, 1, Paper);
    RasterScratch scratch;
    DrawPixels(dst, Whole(dst), NoClip, src, Whole(src), clWhite, scratch);
    for (int32_t x = 0; x < dst.Width(); ++x) {
      const TColor expected = x / scale == 0 ? Paper : src.Pixel(x / scale, 0);
      EXPECT_EQ(dst.Pixel(x, 0), expected) << "scale " << scale << " x " << x;
    }
  }
}

TEST(ColourKey, ComparesOnlyTheColourBits) {
  // A stray top byte on the key must not let white through.
  const PixelBitmap src = PixelsFromRows({{clWhite, clBlack}});
  PixelBitmap dst = Filled(2, 1, Paper);
  RasterScratch scratch;
  DrawPixels(dst, Whole(dst), NoClip, src, Whole(src), 0xFF000000 | clWhite, scratch);
  EXPECT_EQ(dst.Pixel(0, 0), Paper);
  EXPECT_EQ(dst.Pixel(1, 0), clBlack);
}

// Clipping must only hide pixels, never move or wrap them: what shows of a
// rectangle hanging over the edges is exactly what an unclipped draw puts
// in the same place.
struct ClipCase {
  const char* Name;
  TRect Dest;  // on a 10 x 8 target
  TRect Clip;
};

const ClipCase ClipCases[] = {
    {"OverLeftBy5", Rect(-5, 2, 2, 7), NoClip},
    {"OverRightBy5", Rect(8, 1, 15, 6), NoClip},
    {"OverTopAndBottom", Rect(2, -3, 7, 11), NoClip},
    {"OverAllSidesEnlarged", Rect(-4, -4, 14, 12), NoClip},
    {"OverLeftShrunk", Rect(-2, 0, 3, 4), NoClip},
    {"WhollyOutside", Rect(10, 0, 17, 5), NoClip},
    {"InsideButClipped", Rect(1, 1, 8, 6), Rect(3, 2, 6, 4)},
    {"ClipReachingOutside", Rect(-5, -5, 5, 5), Rect(-20, -20, 2, 3)},
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.Name;
}

class Clipping : public testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, ShowsWhatAnUnclippedDrawPutsThere) {
  const ClipCase& c = GetParam();
  const PixelBitmap src = NumberedPixels(7, 5);
  // The reference target is large enough that nothing is clipped; it sits
  // at an offset of 40 pixels in both directions.
  constexpr int32_t Off = 40;
  PixelBitmap reference = Filled(100, 100, Paper);
  PixelBitmap target = Filled(10, 8, Paper);
  RasterScratch scratch;
  const TRect shifted =
      Rect(c.Dest.Left + Off, c.Dest.Top + Off, c.Dest.Right + Off, c.Dest.Bottom + Off);
  DrawPixels(reference, shifted, NoClip, src, Whole(src), std::nullopt, scratch);
  const TRect drawn = DrawPixels(target, c.Dest, c.Clip, src, Whole(src), std::nullopt, scratch);

  TRect expected =
      Rect(std::max({c.Dest.Left, c.Clip.Left, 0}), std::max({c.Dest.Top, c.Clip.Top, 0}),
           std::min({c.Dest.Right, c.Clip.Right, 10}), std::min({c.Dest.Bottom, c.Clip.Bottom, 8}));
  if (expected.IsEmpty()) {
    EXPECT_TRUE(drawn.IsEmpty());
  } else {
    EXPECT_EQ(drawn, expected);
  }
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      const bool inside = !expected.IsEmpty() && x >= expected.Left && x < expected.Right &&
                          y >= expected.Top && y < expected.Bottom;
      EXPECT_EQ(target.Pixel(x, y), inside ? reference.Pixel(x + Off, y + Off) : Paper)
          << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rects, Clipping, testing::ValuesIn(ClipCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SourceOutsideItsBitmap, LeavesThoseDestinationPixelsAlone) {
  const PixelBitmap src = NumberedPixels(4, 4);
  RasterScratch scratch;

  PixelBitmap same = Filled(4, 4, Paper);
  EXPECT_EQ(DrawPixels(same, Whole(same), NoClip, src, Rect(-2, -1, 2, 3), std::nullopt, scratch),
            Rect(2, 1, 4, 4));
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      const bool has = x >= 2 && y >= 1;
      EXPECT_EQ(same.Pixel(x, y), has ? Numbered(x - 2, y - 1) : Paper) << x << "," << y;
    }
  }

  // Doubled: destination columns 0..3 map to source columns -2 and -1.
  PixelBitmap doubled = Filled(8, 1, Paper);
  EXPECT_EQ(
      DrawPixels(doubled, Whole(doubled), NoClip, src, Rect(-2, 3, 2, 4), std::nullopt, scratch),
      Rect(4, 0, 8, 1));
  const std::vector<TColor> row(doubled.Row(0), doubled.Row(0) + 8);
  EXPECT_EQ(row, (std::vector<TColor>{Paper, Paper, Paper, Paper, Numbered(0, 3), Numbered(0, 3),
                                      Numbered(1, 3), Numbered(1, 3)}));
}

TEST(Rectangles, EmptyOrInvertedDrawNothing) {
  const PixelBitmap src = NumberedPixels(3, 3);
  const PixelBitmap none;
  RasterScratch scratch;
  const TRect cases[][2] = {
      {Rect(0, 0, 0, 3), Whole(src)},       {Rect(3, 0, 0, 3), Whole(src)},
      {Rect(0, 3, 3, 0), Whole(src)},       {Rect(0, 0, 3, 3), Rect(2, 0, 1, 3)},
      {Rect(0, 0, 3, 3), Rect(0, 0, 3, 0)},
  };
  for (const auto& [dest, source] : cases) {
    PixelBitmap dst = Filled(3, 3, Paper);
    const uint64_t version = dst.Log().Version();
    EXPECT_TRUE(DrawPixels(dst, dest, NoClip, src, source, std::nullopt, scratch).IsEmpty());
    EXPECT_EQ(dst, Filled(3, 3, Paper));
    // Nothing logged: an empty entry would push a real one out of the log.
    EXPECT_EQ(dst.Log().Version(), version);
  }
  PixelBitmap dst = Filled(3, 3, Paper);
  EXPECT_TRUE(
      DrawPixels(dst, Whole(dst), NoClip, none, Rect(0, 0, 3, 3), std::nullopt, scratch).IsEmpty());
  EXPECT_EQ(dst, Filled(3, 3, Paper));
}

TEST(Rectangles, SpanningAllOfInt32DoNotOverflow) {
  // The target sits at the very centre of a rectangle 2^32 pixels wide, so
  // its pixels all fall just past the middle of a 2 x 2 source.
  const PixelBitmap src = NumberedPixels(2, 2);
  PixelBitmap dst = Filled(4, 4, Paper);
  RasterScratch scratch;
  const TRect huge = NoClip;
  EXPECT_EQ(DrawPixels(dst, huge, NoClip, src, Whole(src), std::nullopt, scratch), Whole(dst));
  EXPECT_EQ(dst, Filled(4, 4, Numbered(1, 1)));

  // And a source rectangle as large, drawn into a small target.
  PixelBitmap small = Filled(2, 2, Paper);
  EXPECT_TRUE(DrawPixels(small, Whole(small), NoClip, src, huge, std::nullopt, scratch).IsEmpty());

  // Both as large, clipped to start at (1, 1): the scale is 1, but locating
  // the first pixel drawn multiplies two numbers near 2^32 into a product
  // past 64 bits. Pixel (1, 1) shows the source's own; the rest lie outside
  // the clip or the source.
  PixelBitmap same = Filled(4, 4, Paper);
  EXPECT_EQ(DrawPixels(same, huge, Rect(1, 1, 4, 4), src, huge, std::nullopt, scratch),
            Rect(1, 1, 2, 2));
  EXPECT_EQ(same, PixelsFromRows({{Paper, Paper, Paper, Paper},
                                  {Paper, Numbered(1, 1), Paper, Paper},
                                  {Paper, Paper, Paper, Paper},
                                  {Paper, Paper, Paper, Paper}}));
}

// What a drawing reports as changed: plain copies only what differs, other
// drawings every row they drew. The pixels come out as without the report.
struct ChangeCase {
  std::string Name;
  std::vector<TRect> Repainted;  // blocks of the 12 x 8 picture given new colours
  TRect Dest;
  TRect Clip;
  std::optional<TColor> Key;
  std::vector<TRect> Expected;
};

TEST(ChangedAreas, PlainCopiesReportOnlyWhatDiffers) {
  constexpr TRect Field{0, 0, 12, 8};
  const std::vector<ChangeCase> cases = {
      {"the same picture again", {}, Field, NoClip, std::nullopt, {}},
      {"one block", {Rect(3, 2, 7, 5)}, Field, NoClip, std::nullopt, {Rect(3, 2, 7, 5)}},
      {"first and last pixel",
       {Rect(0, 0, 1, 1), Rect(11, 7, 12, 8)},
       Field,
       NoClip,
       std::nullopt,
       {Rect(0, 0, 1, 1), Rect(11, 7, 12, 8)}},
      {"clipped", {Rect(3, 2, 7, 5)}, Field, Rect(5, 0, 12, 4), std::nullopt, {Rect(5, 2, 7, 4)}},
      {"keyed: every row drawn", {}, Field, NoClip, clWhite, {Field}},
      {"enlarged: every row drawn", {}, Rect(0, 0, 24, 16), NoClip, std::nullopt, {Field}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    PixelBitmap src = NumberedPixels(12, 8);
    for (const TRect& r : c.Repainted) {
      for (int32_t y = r.Top; y < r.Bottom; ++y) {
        for (int32_t x = r.Left; x < r.Right; ++x) {
          src.SetPixel(x, y, Paper);
        }
      }
    }
    PixelBitmap dst = NumberedPixels(12, 8);
    PixelBitmap reference = dst;
    RasterScratch scratch;
    ChangedRows changed;
    changed.Add(0, 0, 1);  // left from an earlier drawing: replaced
    DrawPixels(dst, c.Dest, c.Clip, src, Whole(src), c.Key, scratch, &changed);
    DrawPixels(reference, c.Dest, c.Clip, src, Whole(src), c.Key, scratch);
    EXPECT_EQ(std::vector<TRect>(changed.begin(), changed.end()), c.Expected);
    EXPECT_EQ(dst, reference);
  }
}

TEST(ChangedAreas, TallPictureReportsChangesAtEveryHeight) {
  // Rows are compared in groups first: changes at the first and last row,
  // on both sides of a group's edge and far down must all be found.
  PixelBitmap dst = NumberedPixels(5, 50);
  PixelBitmap src = dst;
  for (const int32_t y : {0, 15, 16, 31, 49}) {
    src.SetPixel(2, y, Paper);
  }
  RasterScratch scratch;
  ChangedRows changed;
  DrawPixels(dst, Whole(dst), NoClip, src, Whole(src), std::nullopt, scratch, &changed);
  EXPECT_EQ(std::vector<TRect>(changed.begin(), changed.end()),
            (std::vector<TRect>{Rect(2, 0, 3, 1), Rect(2, 15, 3, 17), Rect(2, 31, 3, 32),
                                Rect(2, 49, 3, 50)}));
  EXPECT_EQ(dst, src);
}

TEST(ChangedAreas, WideRowsReportExactlyTheStretchThatChanged) {
  // A row several times wider than the steps its ends are searched in,
  // changed from column first to column last.
  struct Stretch {
    int32_t first, last;
  };
  const Stretch stretches[] = {{0, 0},   {69, 69}, {0, 69},  {7, 8}, {8, 15},
                               {17, 50}, {31, 32}, {61, 62}, {1, 68}};
  for (const Stretch& c : stretches) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    PixelBitmap dst = NumberedPixels(70, 1);
    PixelBitmap src = dst;
    src.SetPixel(c.first, 0, Paper);
    src.SetPixel(c.last, 0, Paper);
    RasterScratch scratch;
    ChangedRows changed;
    DrawPixels(dst, Whole(dst), NoClip, src, Whole(src), std::nullopt, scratch, &changed);
    EXPECT_EQ(std::vector<TRect>(changed.begin(), changed.end()),
              std::vector<TRect>{Rect(c.first, 0, c.last + 1, 1)});
    EXPECT_EQ(dst, src);
  }
}

TEST(ChangedAreas, CopyIntoPartOfARowReportsWhereItLands) {
  const PixelBitmap src = PixelsFromRows({{1, 2, 3}, {4, 5, 6}});
  PixelBitmap dst = Filled(10, 4, Paper);
  RasterScratch scratch;
  DrawPixels(dst, Rect(5, 1, 8, 3), NoClip, src, Whole(src), std::nullopt, scratch);
  PixelBitmap before = dst;
  const PixelBitmap changedSrc = PixelsFromRows({{1, 2, 3}, {4, 9, 6}});
  ChangedRows changed;
  DrawPixels(dst, Rect(5, 1, 8, 3), NoClip, changedSrc, Whole(changedSrc), std::nullopt, scratch,
             &changed);
  EXPECT_EQ(std::vector<TRect>(changed.begin(), changed.end()),
            std::vector<TRect>{Rect(6, 2, 7, 3)});
  before.SetPixel(6, 2, 9);
  EXPECT_EQ(dst, before);
}

// Rows as wide as both bitmaps, unscaled, go in one block copy (or one
// compare per band when changes are asked for); a band that starts above
// the destination's top or below it must start at the source row it shows.
TEST(WholeRows, AFullWidthBandCopiesTheRowsItShows) {
  for (const int32_t top : {-3, -1, 0, 1, 2}) {
    for (const bool report : {false, true}) {
      SCOPED_TRACE("band from row " + std::to_string(top) + (report ? ", changes asked" : ""));
      const PixelBitmap src = NumberedPixels(5, 6);
      PixelBitmap dst = Filled(5, 4, Paper);
      const uint64_t version = dst.Log().Version();
      RasterScratch scratch;
      ChangedRows changed;
      const TRect drawn = DrawPixels(dst, Rect(0, top, 5, top + 6), NoClip, src, Whole(src),
                                     std::nullopt, scratch, report ? &changed : nullptr);
      const TRect expectedArea = Rect(0, std::max(top, 0), 5, std::min(top + 6, 4));
      EXPECT_EQ(drawn, expectedArea);
      for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
          const bool shown = y >= top && y < top + 6;
          EXPECT_EQ(dst.Pixel(x, y), shown ? Numbered(x, y - top) : Paper) << x << "," << y;
        }
      }
      std::vector<TRect> logged;
      ASSERT_TRUE(dst.Log().WrittenSince(version, logged));
      EXPECT_EQ(logged, std::vector<TRect>{expectedArea});
      if (report) {
        EXPECT_EQ(std::vector<TRect>(changed.begin(), changed.end()),
                  std::vector<TRect>{expectedArea});
      }
    }
  }
}

// The fill is clipped to the bitmap; the area it wrote is returned and
// logged, and nothing at all when it lies outside.
TEST(Fill, SetsThePixelsInsideTheBitmapAndSaysWhere) {
  struct Case {
    TRect area;
    TRect inside;
  };
  const Case cases[] = {
      {Rect(1, 1, 3, 2), Rect(1, 1, 3, 2)},
      {Rect(-2, 0, 2, 2), Rect(0, 0, 2, 2)},
      {Rect(0, -1, 1, 9), Rect(0, 0, 1, 3)},
      {Rect(3, 2, 9, 9), Rect(3, 2, 4, 3)},
      {Rect(-5, -5, 50, 50), Rect(0, 0, 4, 3)},
      {Rect(4, 0, 6, 3), TRect{}},
      {Rect(-3, 0, 0, 3), TRect{}},
      {Rect(2, 1, 2, 3), TRect{}},
      {Rect(3, 2, 1, 1), TRect{}},
  };
  constexpr TColor Ink = 0x123456;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.area));
    PixelBitmap dst = Filled(4, 3, Paper);
    const uint64_t version = dst.Log().Version();
    EXPECT_EQ(FillArea(dst, c.area, Ink), c.inside);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        const bool in =
            x >= c.inside.Left && x < c.inside.Right && y >= c.inside.Top && y < c.inside.Bottom;
        EXPECT_EQ(dst.Pixel(x, y), in ? Ink : Paper) << x << "," << y;
      }
    }
    std::vector<TRect> logged;
    ASSERT_TRUE(dst.Log().WrittenSince(version, logged));
    EXPECT_EQ(logged, c.inside.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>{c.inside});
  }
}

TEST(SelfCopy, OverlappingAreasCopyTheOldPixels) {
  PixelBitmap p = PixelsFromRows({{1, 2, 3, 4}, {5, 6, 7, 8}});
  RasterScratch scratch;
  DrawPixels(p, Rect(1, 0, 4, 2), NoClip, p, Rect(0, 0, 3, 2), std::nullopt, scratch);
  EXPECT_EQ(p, PixelsFromRows({{1, 1, 2, 3}, {5, 5, 6, 7}}));
  DrawPixels(p, Rect(0, 0, 4, 1), NoClip, p, Rect(0, 1, 4, 2), std::nullopt, scratch);
  EXPECT_EQ(p, PixelsFromRows({{5, 5, 6, 7}, {5, 5, 6, 7}}));
}

}  // namespace
