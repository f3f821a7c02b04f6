/*
 * Checks the game's window from creation to the end of a run: loading pictures, the first frame,
 * paddle tracking, ticks, a missed ball, and missing or empty picture files. Tests with a message
 * box set up a BoxDriver first, because the box blocks the code that opens it until the driver
 * answers. State and pixels are checked separately, since the state can change without a redraw.
 */
#include "tests/app/GameWindow.h"
#include "tests/support/WriteFile.h"

using namespace platform;

namespace {

TEST_F(GameWindow, CreationLoadsPicturesButWaitsForActivation) {
  CopySamplePictures();
  Create();
  ASSERT_NE(Form1, nullptr);
  EXPECT_FALSE(Game().Ready);
  // The field's rectangle is known at creation, but the drawing buffer is not made yet.
  EXPECT_FALSE(Form1->Buffer().BufferDC);
  ASSERT_TRUE(Form1->Buffer().FieldRect.has_value());
  EXPECT_EQ(*Form1->Buffer().FieldRect, (TRect{0, 0, Form1->ClientWidth(), Form1->ClientHeight()}));
  EXPECT_EQ(Form1->Pictures().Ball->Width(), BallSide);
  EXPECT_EQ(Form1->Pictures().Paddle->Height(), PaddleHeight);

  // A paint before activation draws nothing, and nothing fails.
  const PixelBitmap before = Surface();
  // Called directly, so the early paint does not depend on the window system sending one.
  Form1->FormPaint(nullptr);
  EXPECT_EQ(Surface(), before);
}

TEST_F(GameWindow, DesignedSizeLeavesMenuBarOutsideClientArea) {
  CopySamplePictures();
  Create();
  EXPECT_EQ(Form1->ClientWidth(), 591);
  // The designed height of 442 includes the menu bar, whose height depends on the style; it is
  // only required to take more than 0 and less than 60 pixels. The width is untouched.
  EXPECT_GT(Form1->ClientHeight(), 442 - 60);
  EXPECT_LT(Form1->ClientHeight(), 442);
  EXPECT_EQ(Window()->windowTitle(), "Rondalin");
  EXPECT_FALSE(Form1->Timer1.Enabled());
  EXPECT_EQ(Form1->Timer1.Interval(), 1u);
}

TEST_F(GameWindow, FirstFrameShowsBallTopCentreAndPaddleBottomCentre) {
  Launch();
  EXPECT_TRUE(Game().Ready);
  EXPECT_EQ(Game().DX, 5);
  EXPECT_EQ(Game().DY, 5);
  EXPECT_EQ(Game().BallX, CentredBallX());
  EXPECT_EQ(Game().BallY, 0);
  EXPECT_EQ(Game().PaddleX, CentredPaddleX());
  EXPECT_TRUE(BallDrawnAt(CentredBallX(), 0));
  EXPECT_TRUE(PaddleDrawnAt(CentredPaddleX()));
  // White is see-through: the ball's corner shows the background, not white.
  EXPECT_NE(Surface().Pixel(CentredBallX(), 0), clWhite);
  // Showing the window draws a frame but does not start the ball.
  EXPECT_FALSE(Form1->Timer1.Enabled());
}

TEST_F(GameWindow, PaddleFollowsPointerWithinField) {
  Launch();
  const int w = Form1->ClientWidth();
  // The pointer sets the paddle's left edge, which stops at w - PaddleWidth: with a width of 591,
  // a pointer at 588 leaves the paddle at 501. The pointer at 37 has to stay last, as the drawing
  // check after the loop looks for the paddle there.
  const struct {
    int pointer;
    int paddle;
  } cases[] = {
      {100, 100}, {0, 0}, {w - PaddleWidth, w - PaddleWidth}, {w - 3, w - PaddleWidth}, {37, 37}};
  for (const auto& c : cases) {
    PointerTo(c.pointer, 50);
    EXPECT_EQ(Game().PaddleX, c.paddle) << "pointer at " << c.pointer;
  }
  // Tracking does not draw by itself; the next frame shows the paddle there.
  Form1->FormPaint(nullptr);
  EXPECT_TRUE(PaddleDrawnAt(37));
}

TEST_F(GameWindow, TicksMoveTheBallAndRedraw) {
  Launch();
  Form1->Start1Click(nullptr);
  RunTicks(4);
  // Each tick draws the frame right after moving the ball.
  EXPECT_TRUE(BallDrawnAt(Game().BallX, Game().BallY));
  EXPECT_FALSE(BallDrawnAt(CentredBallX(), 0));
  // The ball starts at height 0 and both steps are 5, so the two distances stay equal until it
  // first turns: after four ticks both are 20.
  EXPECT_EQ(Game().BallX - CentredBallX(), Game().BallY);  // right and down alike
}

TEST_F(GameWindow, MissedBallEndsRunWithBallWaitingAtTopCentre) {
  Launch();
  PointerTo(0, 50);  // paddle far from where the ball comes down
  bool timerOffInBox = false;
  bool stateResetInBox = false;
  bool frameInBoxShowsTop = false;
  // Runs while the box is open. Results are kept in flags and the key comes last, because it
  // closes the box and lets the game go on.
  BoxDriver driver([&](QDialog* box) {
    timerOffInBox = !Form1->Timer1.Enabled();
    stateResetInBox = Game().BallX == CentredBallX() && Game().BallY == 0;
    // The window is repainted while the box is open.
    Window()->Client()->repaint();
    frameInBoxShowsTop = BallDrawnAt(CentredBallX(), 0);
    BoxDriver::PressKey(Qt::Key_Return)(box);
  });
  Form1->Start1Click(nullptr);
  // The ball needs its whole flight before the box appears; waiting lets the ticks run.
  ASSERT_TRUE(driver.WaitForBoxes(1));
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].text, "Koniec gry!");
  EXPECT_EQ(driver.Boxes()[0].title, "Rondalin");
  EXPECT_TRUE(timerOffInBox);
  EXPECT_TRUE(stateResetInBox);
  EXPECT_TRUE(frameInBoxShowsTop);
  // Time enough for a tick that was wrongly left on to move the ball.
  ProcessFor(60);
  EXPECT_FALSE(Form1->Timer1.Enabled());
  EXPECT_EQ(Game().BallY, 0);
  EXPECT_TRUE(BallDrawnAt(CentredBallX(), 0));
  // Only the size is checked, as the sign may have changed during the flight.
  EXPECT_EQ(std::abs(Game().DX), 5);  // directions are kept, not reset
}

TEST_F(GameWindow, MissingPicturesAreToldOnceAndEndTheProgram) {
  // Set up before Create(), because the box opens while the form is being made.
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  Create();
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].text, "Nie mogę załadować plików!");
  EXPECT_TRUE(App().Terminated());
  EXPECT_EQ(Form1->Pictures().Background->Graphic(), nullptr);
  // Unlike the background, these two hold a bitmap, of width 0 but with its transparency already
  // set.
  for (const TPicture* p : {Form1->Pictures().Ball.get(), Form1->Pictures().Paddle.get()}) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(p->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 0);
    EXPECT_TRUE(bitmap->Transparent);
    EXPECT_EQ(bitmap->TransparentColor, clWhite);
  }
  App().Run();  // shows the window, finds the request to end, returns
  EXPECT_TRUE(Game().Ready);
  // Activation makes the game ready without telling of the pictures again.
  EXPECT_EQ(driver.Boxes().size(), 1u);
}

// The ball and paddle files are there, yet their pictures stay empty: loading begins with the
// background and stops at the first failure.
TEST_F(GameWindow, MissingBackgroundMeansOtherFilesAreNotRead) {
  CopySamplePictures();
  ASSERT_TRUE(std::filesystem::remove("background.bmp"));
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  Create();
  EXPECT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(Form1->Pictures().Ball->Width(), 0);
  EXPECT_EQ(Form1->Pictures().Paddle->Width(), 0);
}

TEST_F(GameWindow, EmptyBallFileIsAnInvisibleBall) {
  CopySamplePictures();
  WriteFile("ball.bmp", "");
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  Create();
  Form1->Show();
  // ShowAndWaitForFirstFrame() would wait in vain for a ball pixel, so the paddle marks the first
  // frame.
  ASSERT_TRUE(ProcessUntil([&] { return PaddleDrawnAt(Game().PaddleX); }));
  EXPECT_TRUE(driver.Boxes().empty());
  EXPECT_FALSE(App().Terminated());
  // The centring uses the picture's real width, here 0: a client width of 591 gives 295 instead of
  // 285.
  EXPECT_EQ(Game().BallX, Form1->ClientWidth() / 2);
}

}  // namespace
