// A canvas redoes only what changed when it repeats an opaque drawing. That
// must never change a pixel: whatever happens between two drawings, the
// result is what a canvas that remembers nothing draws.
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/Canvas.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

constexpr TColor Key = clWhite;
constexpr TColor Paper = 0x0000AA;
constexpr TRect Field{0, 0, 8, 6};

TBitmap Sprite() {
  TBitmap sprite(PixelsFromRows({{Key, 0x00AA00, Key}, {0x00AA00, 0x00BB00, 0x00AA00}}));
  sprite.Transparent = true;
  sprite.TransparentColor = Key;
  return sprite;
}

std::vector<TRect> WrittenSince(const PixelBitmap& b, uint64_t version) {
  std::vector<TRect> areas;
  EXPECT_TRUE(b.Log().WrittenSince(version, areas));
  return areas;
}

// The game's frame: the background over the whole buffer, a sprite, then
// the buffer copied to a window that shows only what changed.
TEST(RepeatedDraw, RedoesOnlyWhereTheSpriteWasAndTellsTheWindowOnlyThat) {
  const TBitmap background(NumberedPixels(10, 8));
  const TBitmap sprite = Sprite();
  TestSurface buffer(20, 16);
  TestSurface window(20, 16);
  std::vector<TRect> shown;
  FunctionDisplay display([&](const TRect&, std::span<const TRect> parts) {
    shown.assign(parts.begin(), parts.end());
  });
  window.Canvas.ShowOn(&display);
  const TRect field = Rect(0, 0, 20, 16);
  auto frame = [&](int32_t x, int32_t y) {
    buffer.Canvas.StretchDraw(field, &background);
    buffer.Canvas.StretchDraw(Rect(x, y, x + 3, y + 2), &sprite);
    window.Canvas.CopyRect(field, buffer.Canvas, field);
  };
  frame(2, 3);

  const uint64_t before = buffer.Pixels().Log().Version();
  frame(12, 9);
  EXPECT_EQ(WrittenSince(buffer.Pixels(), before),
            (std::vector<TRect>{Rect(2, 3, 5, 5), Rect(12, 9, 15, 11)}))
      << "the background is redone where the sprite was, then the sprite drawn anew";
  EXPECT_EQ(shown, (std::vector<TRect>{Rect(2, 3, 5, 5), Rect(12, 9, 15, 11)}));

  TestSurface reference(20, 16);
  reference.Canvas.StretchDraw(field, &background);
  reference.Canvas.StretchDraw(Rect(12, 9, 15, 11), &sprite);
  EXPECT_EQ(window.Pixels(), reference.Pixels());

  frame(12, 9);
  EXPECT_EQ(shown, std::vector<TRect>{}) << "an equal frame changes nothing";
}

// Which writes between two equal drawings a canvas can place, and so redo
// only there, and which make it draw all of it again: never silently, as
// the canvas counts each of those.
TEST(RepeatedDraw, CountsEveryRepeatDrawnWholeAgainForAWriteItCannotPlace) {
  using Write = std::function<void(PixelBitmap & target, PixelBitmap & source)>;
  const struct {
    const char* Name;
    bool Scaled;
    TRect SecondDest;
    Write Between;
    RepeatedDraw::Counts Expected;
  } cases[] = {
      {"nothing written", false, Field, [](PixelBitmap&, PixelBitmap&) {}, {1, 0}},
      {"the target drawn where it says",
       false,
       Field,
       [](PixelBitmap& t, PixelBitmap&) { FillArea(t, Rect(1, 1, 3, 2), 0x123456); },
       {1, 0}},
      {"the source drawn where it says",
       false,
       Field,
       [](PixelBitmap&, PixelBitmap& s) { FillArea(s, Rect(1, 1, 3, 2), 0x123456); },
       {1, 0}},
      {"a scaled source drawn where it says",
       true,
       Field,
       [](PixelBitmap&, PixelBitmap& s) { FillArea(s, Rect(1, 1, 2, 2), 0x123456); },
       {0, 1}},
      {"the target set pixel by pixel",
       false,
       Field,
       [](PixelBitmap& t, PixelBitmap&) { t.SetPixel(2, 1, 0x123456); },
       {0, 1}},
      {"the source written through a writable row",
       false,
       Field,
       [](PixelBitmap&, PixelBitmap& s) { s.Row(1)[2] = 0x123456; },
       {0, 1}},
      {"more target writes than the log keeps",
       false,
       Field,
       [](PixelBitmap& t, PixelBitmap&) {
         for (uint64_t i = 0; i <= WriteLog::Kept; ++i) {
           FillArea(t, Rect(0, 0, 1, 1), static_cast<TColor>(i));
         }
       },
       {0, 1}},
      {"another drawing",
       false,
       Rect(1, 0, 9, 6),
       [](PixelBitmap& t, PixelBitmap&) { t.SetPixel(2, 1, 0x123456); },
       {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap source(c.Scaled ? NumberedPixels(4, 3) : NumberedPixels(8, 6));
    TestSurface target(8, 6);
    target.Canvas.StretchDraw(Field, &source);
    c.Between(target.Pixels(), source.Pixels());
    TestSurface reference(8, 6);
    reference.Pixels() = target.Pixels();
    reference.Canvas.StretchDraw(c.SecondDest, &source);

    target.Canvas.StretchDraw(c.SecondDest, &source);
    EXPECT_EQ(target.Canvas.Repeats().Repeated, c.Expected.Repeated);
    EXPECT_EQ(target.Canvas.Repeats().WholeAgain, c.Expected.WholeAgain);
    EXPECT_EQ(target.Pixels(), reference.Pixels());
  }
}

// Where the writes between two equal opaque drawings land on the target:
// each case draws, writes, draws the same again, and must show what a
// canvas that remembers nothing draws over the written pixels. Source
// rectangles away from the corner, with shifts unequal across and down,
// place source writes; a drawing scaled along either axis cannot; target
// writes just past a clipped drawing's ends lie outside what it redoes.
TEST(RepeatedDraw, PlacesEachWriteWhereThatDrawingPutsIt) {
  using Write = std::function<void(PixelBitmap & target, PixelBitmap & source)>;
  const auto sourceFill = [](TRect r) {
    return [r](PixelBitmap&, PixelBitmap& s) { FillArea(s, r, 0x123456); };
  };
  const auto targetFill = [](TRect r) {
    return [r](PixelBitmap& t, PixelBitmap&) { FillArea(t, r, 0x123456); };
  };
  const struct {
    const char* Name;
    int32_t SourceW, SourceH;
    TRect Dest, SourceRect;
    std::optional<TRect> Clip;
    Write Between;
    RepeatedDraw::Counts Expected;
    std::vector<TRect> Redone;  // what the target's log holds of the second drawing
  } cases[] = {
      {"scaled across only",
       5,
       6,
       Rect(0, 0, 10, 6),
       Rect(0, 0, 5, 6),
       std::nullopt,
       sourceFill(Rect(1, 1, 2, 2)),
       {0, 1},
       {Rect(0, 0, 10, 6)}},
      {"scaled down only",
       10,
       3,
       Rect(0, 0, 10, 6),
       Rect(0, 0, 10, 3),
       std::nullopt,
       sourceFill(Rect(1, 1, 2, 2)),
       {0, 1},
       {Rect(0, 0, 10, 6)}},
      {"shifted left and far up",
       12,
       11,
       Rect(0, 0, 8, 6),
       Rect(2, 5, 10, 11),
       std::nullopt,
       sourceFill(Rect(4, 7, 6, 8)),
       {1, 0},
       {Rect(2, 2, 4, 3)}},
      {"shifted right and down from a source away from the corner",
       9,
       7,
       Rect(3, 2, 9, 7),
       Rect(1, 0, 7, 5),
       std::nullopt,
       sourceFill(Rect(2, 1, 4, 3)),
       {1, 0},
       {Rect(4, 3, 6, 5)}},
      {"a source write across the source rectangle's edge",
       12,
       11,
       Rect(1, 1, 9, 7),
       Rect(2, 5, 10, 11),
       std::nullopt,
       sourceFill(Rect(0, 0, 12, 6)),
       {1, 0},
       {Rect(1, 1, 9, 2)}},
      {"a target write just right of a clipped drawing",
       10,
       8,
       Rect(0, 0, 10, 8),
       Rect(0, 0, 10, 8),
       Rect(0, 0, 4, 8),
       targetFill(Rect(4, 1, 6, 3)),
       {1, 0},
       {}},
      {"a target write just below a clipped drawing",
       10,
       8,
       Rect(0, 0, 10, 8),
       Rect(0, 0, 10, 8),
       Rect(0, 0, 10, 3),
       targetFill(Rect(1, 3, 3, 5)),
       {1, 0},
       {}},
      {"a target write across a clipped drawing's corner",
       10,
       8,
       Rect(0, 0, 10, 8),
       Rect(0, 0, 10, 8),
       Rect(2, 2, 6, 5),
       targetFill(Rect(4, 4, 8, 7)),
       {1, 0},
       {Rect(4, 4, 6, 5)}},
      {"as many target writes as the log keeps",
       10,
       8,
       Rect(0, 0, 10, 8),
       Rect(0, 0, 10, 8),
       std::nullopt,
       [](PixelBitmap& t, PixelBitmap&) {
         for (uint64_t i = 0; i < WriteLog::Kept; ++i) {
           FillArea(t, Rect(0, 0, 1, 1), static_cast<TColor>(i));
         }
       },
       {1, 0},
       std::vector<TRect>(WriteLog::Kept, Rect(0, 0, 1, 1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TestSurface source(c.SourceW, c.SourceH);
    source.Pixels() = NumberedPixels(c.SourceW, c.SourceH);
    TestSurface target(10, 8, Paper);
    SetClipRect(target.Dc(), c.Clip);
    target.Canvas.CopyRect(c.Dest, source.Canvas, c.SourceRect);
    c.Between(target.Pixels(), source.Pixels());
    TestSurface reference(10, 8);
    reference.Pixels() = target.Pixels();
    SetClipRect(reference.Dc(), c.Clip);
    reference.Canvas.CopyRect(c.Dest, source.Canvas, c.SourceRect);

    const uint64_t before = target.Pixels().Log().Version();
    target.Canvas.CopyRect(c.Dest, source.Canvas, c.SourceRect);
    EXPECT_EQ(WrittenSince(target.Pixels(), before), c.Redone);
    EXPECT_EQ(target.Canvas.Repeats().Repeated, c.Expected.Repeated);
    EXPECT_EQ(target.Canvas.Repeats().WholeAgain, c.Expected.WholeAgain);
    EXPECT_EQ(target.Pixels(), reference.Pixels());
  }
}

// The same rectangles with another source, or onto another bitmap selected
// into the same context, are another drawing: drawn whole, not counted.
TEST(RepeatedDraw, AnotherSourceOrTargetIsAnotherDrawing) {
  TestSurface target(8, 6, Paper);
  const TBitmap first(NumberedPixels(8, 6));
  TBitmap second(Filled(8, 6, 0x00CC00));
  target.Canvas.StretchDraw(Field, &first);
  target.Canvas.StretchDraw(Field, &second);
  EXPECT_EQ(target.Pixels(), second.Pixels());

  const HBITMAP other = CreateCompatibleBitmap(target.Dc(), 8, 6);
  BitmapPixels(other)->Fill(Paper);
  const HGDIOBJ own = SelectObject(target.Dc(), other);
  target.Canvas.StretchDraw(Field, &second);
  EXPECT_EQ(*BitmapPixels(other), second.Pixels());

  // A bitmap drawn onto itself, shifted, twice: each time anew.
  TestSurface fresh(8, 6);
  fresh.Pixels() = NumberedPixels(8, 6);
  *BitmapPixels(other) = NumberedPixels(8, 6);
  for (int i = 0; i < 2; ++i) {
    target.Canvas.CopyRect(Rect(1, 0, 8, 6), target.Canvas, Rect(0, 0, 7, 6));
    TCanvas once;
    once.Handle = fresh.Dc();
    once.CopyRect(Rect(1, 0, 8, 6), once, Rect(0, 0, 7, 6));
  }
  EXPECT_EQ(*BitmapPixels(other), fresh.Pixels());
  EXPECT_EQ(target.Canvas.Repeats().Repeated, 0u);
  EXPECT_EQ(target.Canvas.Repeats().WholeAgain, 0u);
  SelectObject(target.Dc(), own);
  DeleteObject(other);
}

// Two of everything: one world draws with canvases kept from step to step,
// the other with a new canvas for every drawing. Random steps mix the
// game's drawings with everything else that may write the same bitmaps.
class World {
 public:
  World() : background_(NumberedPixels(7, 5)), sprite_(Sprite()) {
    picture_.Pixels() = NumberedPixels(24, 18);
    window_.Canvas.ShowOn(&display_);
  }

  // A source canvas lends only its context, so only the canvases drawn on
  // are new ones in the world that keeps none.
  void Step(int kind, const TRect& r, bool keep) {
    TCanvas freshBuffer;
    TCanvas freshWindow;
    freshBuffer.Handle = buffer_.Dc();
    freshWindow.Handle = window_.Dc();
    freshWindow.ShowOn(&display_);
    TCanvas& buffer = keep ? buffer_.Canvas : freshBuffer;
    TCanvas& window = keep ? window_.Canvas : freshWindow;
    switch (kind) {
      case 0:  // the background, scaled over the field
        buffer.StretchDraw(Field, &background_);
        break;
      case 1:  // the background somewhere else
        buffer.StretchDraw(r, &background_);
        break;
      case 2:
        buffer.StretchDraw(r, &sprite_);
        break;
      case 3:  // a source of the buffer's own size, copied unscaled and shifted
        buffer.CopyRect(Rect(3, -2, 27, 16), picture_.Canvas, Field);
        break;
      case 4:
        FillArea(buffer_.Pixels(), r, NextColour());
        break;
      case 5:
        buffer_.Pixels().SetPixel(r.Left, r.Top, 0x654321);
        break;
      case 6:  // the unscaled source changes where it says
        FillArea(picture_.Pixels(), r, NextColour());
        break;
      case 7:  // the scaled source changes without saying where
        background_.Pixels().SetPixel(r.Left % 7, r.Top % 5, NextColour());
        break;
      case 12:  // the scaled source changes where it says
        FillArea(background_.Pixels(), r, NextColour());
        break;
      case 8:
        SetClipRect(window_.Dc(), r);
        break;
      case 9:
        SetClipRect(window_.Dc(), std::nullopt);
        break;
      case 10:
        FillArea(window_.Pixels(), r, NextColour());
        break;
      case 11: {  // the copy to the window
        before_ = window_.Pixels();
        drawn_.reset();
        changed_.clear();
        window.CopyRect(Field, buffer_.Canvas, Field);
        copied_ = true;
        return;
      }
      default:
        ADD_FAILURE() << "no step of kind " << kind;
    }
    copied_ = false;
  }

  // Every fill a new colour, so that no fill leaves the pixels as they were.
  TColor NextColour() { return (0x0101FE + 0x020300 * ++fills_) & 0xFFFFFF; }

  // Pixels that changed in the last copy to the window but were not told.
  std::string UntoldChange() {
    if (!copied_) {
      return "";
    }
    const PixelBitmap& now = window_.Pixels();
    for (int32_t y = 0; y < now.Height(); ++y) {
      for (int32_t x = 0; x < now.Width(); ++x) {
        const bool told = std::any_of(changed_.begin(), changed_.end(), [&](const TRect& c) {
          return x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
        });
        if (now.Pixel(x, y) != before_.Pixel(x, y) && !told) {
          // Built in place: GCC 12 wrongly warns of an overlapping copy
          // (-Wrestrict) for "(" + std::string inlined here.
          std::string where = "(";
          where += std::to_string(x) + ", " + std::to_string(y) + ") changed untold";
          return where;
        }
      }
    }
    return "";
  }

  static constexpr TRect Field{0, 0, 24, 18};
  TestSurface buffer_{24, 18};
  TestSurface window_{24, 18};
  TestSurface picture_{24, 18};
  TBitmap background_;
  TBitmap sprite_;
  std::optional<TRect> drawn_;
  std::vector<TRect> changed_;
  FunctionDisplay display_{[this](const TRect& area, std::span<const TRect> parts) {
    drawn_ = area;
    changed_.assign(parts.begin(), parts.end());
  }};
  PixelBitmap before_;
  bool copied_ = false;
  uint32_t fills_ = 0;
};

TEST(RepeatedDraw, GivesThePixelsOfACanvasThatRemembersNothing) {
  World kept;
  World fresh;
  std::mt19937 random(20261214);
  // The game's own steps come most often, so drawings repeat as they do
  // in play and the remembered ones are put to the test.
  std::discrete_distribution<int> kinds({20, 3, 15, 15, 3, 3, 8, 2, 3, 3, 2, 25, 3});
  std::uniform_int_distribution<int32_t> coordinate(-4, 27);
  for (int step = 0; step < 5000; ++step) {
    const int kind = kinds(random);
    int32_t a = coordinate(random), b = coordinate(random);
    int32_t c = coordinate(random), d = coordinate(random);
    const TRect r = Rect(std::min(a, c), std::min(b, d), std::max(a, c) + 1, std::max(b, d) + 1);
    const TRect at =
        kind == 5 || kind == 7 ? Rect(std::clamp(a, 0, 23), std::clamp(b, 0, 17), 0, 0) : r;
    kept.Step(kind, at, true);
    fresh.Step(kind, at, false);
    SCOPED_TRACE("step " + std::to_string(step) + ", kind " + std::to_string(kind));
    ASSERT_EQ(kept.buffer_.Pixels(), fresh.buffer_.Pixels());
    ASSERT_EQ(kept.window_.Pixels(), fresh.window_.Pixels());
    ASSERT_EQ(kept.drawn_, fresh.drawn_) << "the area drawn into is told as if drawn whole";
    ASSERT_EQ(kept.UntoldChange(), "");
  }
}

}  // namespace
