#include "graphics/Frame.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

constexpr TColor WindowColour = 0x777777;
constexpr TColor BallColour = 0xFF0000;
constexpr TColor PaddleColour = 0x00FF00;

// A 12 x 10 window whose field and buffer were made at its present size,
// with a numbered background of the field's size, a 3 x 3 ball with white
// corners and a solid 4 x 2 paddle.
class FrameTest : public testing::Test {
 protected:
  static constexpr int32_t W = 12;
  static constexpr int32_t H = 10;

  void SetUp() override { window_.Canvas.ShowOn(&display_); }
  void TearDown() override {
    ReleaseFrame(frame_);
    EXPECT_EQ(LiveGdiObjects(), before_) << "the frame left objects alive";
  }

  void Make(int32_t fieldW = W, int32_t fieldH = H, int32_t bufferW = W, int32_t bufferH = H) {
    CreateRectangles(frame_, fieldW, fieldH);
    CreateBuffer(frame_, window_.Canvas, bufferW, bufferH);
    playfield_.Ready = true;
  }
  void Draw(int32_t clientHeight = H) {
    DrawScene(frame_, playfield_, images_, window_.Canvas, clientHeight);
  }
  PixelBitmap& Buffer() { return *BitmapPixels(frame_.BufferBitmap); }
  PixelBitmap& Window() { return window_.Pixels(); }

  TestSurface window_{W, H, WindowColour};
  GdiObjectCount before_ = LiveGdiObjects();  // the window's own objects included
  std::vector<TRect> shown_;
  FunctionDisplay display_{[this](const TRect& r, std::span<const TRect>) { shown_.push_back(r); }};
  Frame frame_;
  Playfield playfield_;

  TBitmap background_{NumberedPixels(W, H)};
  TBitmap ball_ = SeeThroughWhite(PixelsFromRows({{clWhite, BallColour, clWhite},
                                                  {BallColour, BallColour, BallColour},
                                                  {clWhite, BallColour, clWhite}}));
  TBitmap paddle_ = SeeThroughWhite(Filled(4, 2, PaddleColour));
  SceneImages images_{&background_, &ball_, &paddle_};
};

TEST_F(FrameTest, BufferIsABlackBitmapOfTheClientSizeHeldByItsContext) {
  Make(W, H, 7, 5);
  ASSERT_TRUE(frame_.BufferDC);
  ASSERT_TRUE(frame_.BufferBitmap);
  ASSERT_TRUE(frame_.BufferCanvas);
  EXPECT_EQ(frame_.BufferCanvas->Handle, frame_.BufferDC);
  EXPECT_EQ(SelectedPixels(frame_.BufferDC), BitmapPixels(frame_.BufferBitmap));
  EXPECT_EQ(Buffer(), Filled(7, 5, clBlack));
  EXPECT_EQ(LiveGdiObjects(), (GdiObjectCount{before_.Contexts + 1, before_.Bitmaps + 1}));
  EXPECT_EQ(frame_.FieldRect, Rect(0, 0, W, H));
}

TEST_F(FrameTest, BufferForAClientPastThePictureCapsIsCutToThem) {
  Make(W, H, PixelBitmap::MaxSide + 1, 3);
  ASSERT_TRUE(frame_.BufferBitmap);
  EXPECT_EQ(Buffer().Width(), PixelBitmap::MaxSide);
  EXPECT_EQ(Buffer().Height(), 3);
  EXPECT_NO_THROW(Draw());
}

TEST_F(FrameTest, NothingIsDrawnWhileNotReady) {
  Make();
  playfield_.Ready = false;
  Draw();
  EXPECT_EQ(Buffer(), Filled(W, H, clBlack));
  EXPECT_EQ(Window(), Filled(W, H, WindowColour));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(FrameTest, NotReadyNeedsNoBufferNorRectangles) {
  EXPECT_NO_THROW(Draw());
  EXPECT_EQ(Window(), Filled(W, H, WindowColour));
}

TEST_F(FrameTest, ReadyWithoutABufferIsAnError) {
  CreateRectangles(frame_, W, H);
  playfield_.Ready = true;
  EXPECT_THROW(Draw(), Exception);
  EXPECT_EQ(Window(), Filled(W, H, WindowColour));
}

TEST_F(FrameTest, ComposesBackgroundBallAndPaddleAndShowsThemInOneCopy) {
  Make();
  playfield_.BallX = 2;
  playfield_.BallY = 6;
  playfield_.PaddleX = 3;  // paddle rows 8 and 9, columns 3..6: over the ball's bottom row
  Draw();

  EXPECT_EQ(frame_.BallRect, Rect(2, 6, 5, 9));
  EXPECT_EQ(frame_.PaddleRect, Rect(3, 8, 7, 10));
  EXPECT_EQ(shown_, std::vector<TRect>{Rect(0, 0, W, H)}) << "the window changed other than once";
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      TColor expected = Numbered(x, y);
      const bool inBall = x >= 2 && x < 5 && y >= 6 && y < 9;
      const bool ballCorner = (x == 2 || x == 4) && (y == 6 || y == 8);
      if (inBall && !ballCorner) {
        expected = BallColour;
      }
      if (x >= 3 && x < 7 && y >= 8) {
        expected = PaddleColour;
      }
      EXPECT_EQ(Window().Pixel(x, y), expected) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(Window(), Buffer());
}

TEST_F(FrameTest, BackgroundOfAnotherSizeIsStretchedOverTheField) {
  Make();
  background_ = TBitmap(NumberedPixels(W / 2, H * 2));
  images_.Ball = nullptr;
  images_.Paddle = nullptr;
  Draw();
  // Columns are doubled; of each pair of rows the second survives.
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      EXPECT_EQ(Window().Pixel(x, y), Numbered(x / 2, 2 * y + 1)) << "at " << x << "," << y;
    }
  }
}

TEST_F(FrameTest, BallOvershootingAWallBy5IsClippedNotWrapped) {
  Make();
  ball_ = SeeThroughWhite(Filled(8, 7, BallColour));
  images_.Paddle = nullptr;
  const struct {
    int32_t X;
    int32_t Y;
  } overshoots[] = {{-5, 1}, {W - 8 + 5, 1}, {2, -5}};
  for (const auto& at : overshoots) {
    playfield_.BallX = at.X;
    playfield_.BallY = at.Y;
    Draw();
    for (int32_t y = 0; y < H; ++y) {
      for (int32_t x = 0; x < W; ++x) {
        const bool inBall = x >= at.X && x < at.X + 8 && y >= at.Y && y < at.Y + 7;
        EXPECT_EQ(Window().Pixel(x, y), inBall ? BallColour : Numbered(x, y))
            << "ball at " << at.X << "," << at.Y << ", pixel " << x << "," << y;
      }
    }
  }
}

TEST_F(FrameTest, EmptyBackgroundLeavesTrailsOverTheNewBuffer) {
  Make();
  images_.Background = nullptr;
  playfield_.BallX = 0;
  playfield_.BallY = 0;
  playfield_.PaddleX = 0;
  Draw();
  playfield_.BallX = 5;
  playfield_.BallY = 3;
  playfield_.PaddleX = 8;
  Draw();

  const TColor B = BallColour;
  const TColor P = PaddleColour;
  const TColor o = clBlack;
  EXPECT_EQ(Window(), PixelsFromRows({{o, B, o, o, o, o, o, o, o, o, o, o},
                                      {B, B, B, o, o, o, o, o, o, o, o, o},
                                      {o, B, o, o, o, o, o, o, o, o, o, o},
                                      {o, o, o, o, o, o, B, o, o, o, o, o},
                                      {o, o, o, o, o, B, B, B, o, o, o, o},
                                      {o, o, o, o, o, o, B, o, o, o, o, o},
                                      {o, o, o, o, o, o, o, o, o, o, o, o},
                                      {o, o, o, o, o, o, o, o, o, o, o, o},
                                      {P, P, P, P, o, o, o, o, P, P, P, P},
                                      {P, P, P, P, o, o, o, o, P, P, P, P}}));
}

TEST_F(FrameTest, OnlyTheFieldIsCopiedToTheWindow) {
  // The window grew between creation (8 x 6) and activation; the paddle
  // rests on the present bottom edge, below the field.
  Make(8, 6, W, H);
  background_ = TBitmap(Filled(8, 6, clBlack));
  playfield_.PaddleX = 0;
  images_.Ball = nullptr;
  Draw(H);

  EXPECT_EQ(frame_.PaddleRect, Rect(0, 8, 4, 10));
  EXPECT_EQ(shown_, std::vector<TRect>{Rect(0, 0, 8, 6)});
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      EXPECT_EQ(Window().Pixel(x, y), x < 8 && y < 6 ? clBlack : WindowColour)
          << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(Buffer().Pixel(0, 9), PaddleColour) << "the paddle is still composed in the buffer";
}

TEST_F(FrameTest, SmallerWindowClipsTheCopy) {
  // Field and buffer made larger than the window now is.
  Make(20, 16, 20, 16);
  background_ = TBitmap(NumberedPixels(20, 16));
  images_.Ball = nullptr;
  playfield_.PaddleX = 2;
  Draw(H);
  EXPECT_EQ(frame_.PaddleRect, Rect(2, 8, 6, 10)) << "the paddle follows the bottom edge";
  EXPECT_EQ(shown_, std::vector<TRect>{Rect(0, 0, W, H)});
  EXPECT_EQ(Window().Pixel(W - 1, 0), Numbered(W - 1, 0));
  EXPECT_EQ(Window().Pixel(2, 9), PaddleColour);
}

TEST_F(FrameTest, PaintOfPartOfTheWindowChangesOnlyThatPart) {
  Make();
  images_.Ball = nullptr;
  images_.Paddle = nullptr;
  SetClipRect(window_.Dc(), Rect(3, 2, 6, 4));
  Draw();
  EXPECT_EQ(Buffer(), NumberedPixels(W, H)) << "the whole frame is composed";
  EXPECT_EQ(shown_, std::vector<TRect>{Rect(3, 2, 6, 4)});
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      const bool repainted = x >= 3 && x < 6 && y >= 2 && y < 4;
      EXPECT_EQ(Window().Pixel(x, y), repainted ? Numbered(x, y) : WindowColour)
          << "at " << x << "," << y;
    }
  }
}

TEST_F(FrameTest, SpritesWithoutImagesShowTheBufferAsItIs) {
  Make();
  Sprites sprites;  // no picture objects at all
  DrawScene(frame_, playfield_, sprites, window_.Canvas, H);
  sprites.Background = std::make_unique<TPicture>();
  sprites.Ball = std::make_unique<TPicture>();
  sprites.Paddle = std::make_unique<TPicture>();
  DrawScene(frame_, playfield_, sprites, window_.Canvas, H);
  EXPECT_EQ(Window(), Filled(W, H, clBlack));
  EXPECT_EQ(frame_.BallRect, Rect(0, 0, 0, 0));
  EXPECT_EQ(frame_.PaddleRect, Rect(0, H, 0, H));
}

// In play nothing writes the background or the buffer but drawing code
// that says where, so every tick after the first redoes only where the
// sprites were and are, in the buffer and on the window. A tick drawn whole
// again would be right in every pixel and lost only in speed, so it is
// counted, and a write nobody says where shows there.
TEST_F(FrameTest, TicksAfterTheFirstRedoOnlyWhereTheSpritesWereAndAre) {
  Make();
  Draw();
  constexpr uint64_t Ticks = 40;
  for (uint64_t tick = 0; tick < Ticks; ++tick) {
    playfield_.BallX = static_cast<int32_t>(tick * 5 % (W + 4)) - 2;
    playfield_.BallY = static_cast<int32_t>(tick * 3 % (H + 4)) - 2;
    playfield_.PaddleX = static_cast<int32_t>(tick * 2 % W);
    Draw();
  }
  const TCanvas& buffer = *frame_.BufferCanvas;
  EXPECT_EQ(buffer.Repeats().Repeated, Ticks) << "the background drawn again";
  EXPECT_EQ(window_.Canvas.Repeats().Repeated, Ticks) << "the buffer copied again";
  EXPECT_EQ(buffer.Repeats().WholeAgain, 0U);
  EXPECT_EQ(window_.Canvas.Repeats().WholeAgain, 0U);

  TestSurface composed(W, H);
  composed.Canvas.StretchDraw(Rect(0, 0, W, H), &background_);
  composed.Canvas.StretchDraw(*frame_.BallRect, &ball_);
  composed.Canvas.StretchDraw(*frame_.PaddleRect, &paddle_);
  EXPECT_EQ(Window(), composed.Pixels());

  background_.Pixels().SetPixel(0, 0, BallColour);
  Draw();
  EXPECT_EQ(buffer.Repeats().WholeAgain, 1U);
  EXPECT_EQ(window_.Canvas.Repeats().WholeAgain, 0U) << "the buffer said where it was drawn";
  EXPECT_EQ(Window().Pixel(0, 0), BallColour);
}

TEST_F(FrameTest, ReleaseFreesEverythingAndSkipsWhatWasNeverMade) {
  Make();
  Draw();
  ReleaseFrame(frame_);
  EXPECT_FALSE(frame_.FieldRect || frame_.BallRect || frame_.PaddleRect);
  EXPECT_FALSE(frame_.BufferDC || frame_.BufferBitmap || frame_.BufferCanvas);
  EXPECT_EQ(LiveGdiObjects(), before_);

  Frame rectanglesOnly;
  CreateRectangles(rectanglesOnly, W, H);
  ReleaseFrame(rectanglesOnly);
  EXPECT_FALSE(rectanglesOnly.FieldRect);
  Frame nothing;
  ReleaseFrame(nothing);
  ReleaseFrame(nothing);
  EXPECT_EQ(LiveGdiObjects(), before_);
}

TEST_F(FrameTest, RefusedContextThrowsAndMakesNothing) {
  // A canvas on a context already deleted: no memory context compatible
  // with it can be made, and no bitmap is tried.
  TCanvas stale;
  stale.Handle = CreateCompatibleDC(nullptr);
  DeleteDC(stale.Handle);
  CreateRectangles(frame_, W, H);
  try {
    CreateBuffer(frame_, stale, W, H);
    FAIL() << "a buffer was made on a deleted context";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot create the off-screen device context");
  }
  EXPECT_FALSE(frame_.BufferDC || frame_.BufferBitmap || frame_.BufferCanvas);
  EXPECT_EQ(LiveGdiObjects(), before_);
}

TEST_F(FrameTest, RefusedBufferThrowsAndLeavesItsContextForRelease) {
  // A canvas with no context: the memory context can still be made (for
  // the screen), the bitmap cannot.
  TCanvas noContext;
  CreateRectangles(frame_, W, H);
  EXPECT_THROW(CreateBuffer(frame_, noContext, W, H), Exception);
  EXPECT_TRUE(frame_.BufferDC);
  EXPECT_FALSE(frame_.BufferBitmap);
  // TearDown releases and checks nothing is left.
}

}  // namespace
