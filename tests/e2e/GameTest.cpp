/*
 * Gives end-to-end tests their display, a running game and questions to ask of the screen. A test
 * starts the game first, since the checks go through `game`; the sprite-placement helpers need
 * just a field size and the sample pictures. Looks at the scene pass through one screenshot, in
 * which ball and paddle are then located. The checks of boxes chain up: wait for the box, examine
 * it, answer it, then watch the program end.
 */
#include "tests/e2e/GameTest.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "tests/e2e/BallTracker.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/WineSession.h"

using namespace std::chrono_literals;

std::shared_ptr<XSession> SessionForTest(QSize screen, int depth) {
  if (!kUnderWine) {
    return std::make_shared<XSession>(screen, depth);
  }
  // Wine's settings live on the one shared server.
  if (screen != XSession::DefaultScreen() || depth != XSession::kDefaultDepth) {
    throw std::logic_error("the Windows build's tests run on the default screen only");
  }
  // Gone at the end of the run: Wine's server first, then the display.
  struct WineStage {
    // Declared before `wine`, because members are destroyed in reverse order and Wine's server
    // needs the display until it has gone.
    std::shared_ptr<XSession> x = std::make_shared<XSession>();
    WineSession wine{*x, kWinePrefix};
  };
  // Built on the first call and kept by this static, so a fixture letting go of its pointer does
  // not end the shared display.
  static WineStage stage;
  return stage.x;
}

void GameTest::TearDown() {
  if (HasFailure() && game) {
    std::cerr << "Rondalin's output:\n" << game->Output() << "\n";
  }
}

// A failed assertion here returns from this function alone; a caller that must not go on has to
// check for a fatal failure itself.
void GameTest::StartOnSamples(const GameLaunch& launch) {
  game = std::make_unique<RunningGame>(x, kSampleAssets, launch);
  ASSERT_TRUE(game->AwaitScene(pictures)) << "the game never showed the sample scene";
}

void GameTest::ExpectStartScene() {
  // One look serves all the checks below, so they judge the same frame; the ball must not have
  // left its start yet.
  const Look look = LookNow();
  const QSize field = look.client.size();
  const QPoint ballAt = BallStart(field);
  const QPoint paddleAt = PaddleStart(field);
  EXPECT_EQ(
      SpriteMismatch(look.shot, look.client, pictures.ball, ballAt, pictures.backgroundColours),
      "");
  EXPECT_EQ(
      SpriteMismatch(look.shot, look.client, pictures.paddle, paddleAt, pictures.backgroundColours),
      "");
  // Everything else is the background, stretched over the whole field the
  // right way up: its corners land on the field's corners.
  EXPECT_EQ(
      ForeignPixels(look.shot, look.client, pictures.backgroundColours,
                    QRect(ballAt, pictures.ball.size()), QRect(paddleAt, pictures.paddle.size())),
      0);
  const QImage& bg = pictures.background;
  EXPECT_EQ(look.shot.pixel(look.client.topLeft()), bg.pixel(0, 0));
  EXPECT_EQ(look.shot.pixel(look.client.bottomRight()), bg.pixel(bg.width() - 1, bg.height() - 1));
  EXPECT_EQ(look.shot.pixel(look.client.topRight()), bg.pixel(bg.width() - 1, 0));
  EXPECT_EQ(look.shot.pixel(look.client.bottomLeft()), bg.pixel(0, bg.height() - 1));
}

GameTest::Look GameTest::LookNow() {
  Look look;
  look.client = game->Client();
  look.shot = x.Screenshot();
  look.scene = Locate(look.shot, look.client, pictures);
  return look;
}

QPoint GameTest::BallStart(QSize field) const {
  return BallStartIn(field, pictures);
}

QPoint GameTest::PaddleStart(QSize field) const {
  return PaddleStartIn(field, pictures);
}

// Two made-up sightings, one pixel apart to the right and down, give the tracker the ball's
// starting direction; the running game is not consulted.
int GameTest::FirstLandingX(QSize field) const {
  BallTracker tracker(pictures.ball.size(), pictures.paddle.height());
  tracker.Observe(BallStart(field), field);
  tracker.Observe(BallStart(field) + QPoint(1, 1), field);
  return tracker.LandingX().value();
}

int GameTest::PaddleUnder(int ballX, QSize field) const {
  // With a ball 16 wide and a paddle 80 wide, landing at 300 gives 300 + 8 - 40 = 268, both
  // centred on 308; landing at 10 gives -22, held to 0.
  const int left = ballX + pictures.ball.width() / 2 - pictures.paddle.width() / 2;
  return std::clamp(left, 0, field.width() - pictures.paddle.width());
}

int GameTest::PaddleAwayFrom(int ballX, QSize field) const {
  return ballX < field.width() / 2 ? field.width() - pictures.paddle.width() : 0;
}

void GameTest::PointerAway() {
  const QSize screen = x.ScreenSize();
  x.MovePointer(QPoint(screen.width() - 1, screen.height() - 1));
}

void GameTest::HoldPaddleForFirstLanding(QSize field) {
  game->PointAt(QPoint(PaddleUnder(FirstLandingX(field), field), field.height() / 2));
  PointerAway();
}

// A shot without the ball counts as moved. At least two shots are compared, even when the first
// takes longer than the whole stretch.
bool GameTest::BallStaysAt(QPoint at) {
  // At 64 ticks a second a running ball moves about 100 pixels in this time.
  const auto until = std::chrono::steady_clock::now() + 300ms;
  int shots = 0;
  do {
    const Look look = LookNow();
    if (!look.scene.ball || look.scene.ball->topLeft() != at) {
      return false;
    }
    ++shots;
  } while (shots < 2 || std::chrono::steady_clock::now() < until);
  return true;
}

void GameTest::ExpectQuestionAnswered(const std::string& answer) {
  const std::optional<WindowId> box = game->AwaitBox();
  ASSERT_TRUE(box) << "no question came up; " << game->WindowsNow();
  const std::string title = x.WindowName(*box);
  // Not fatal, so a box with another title is still answered.
  EXPECT_EQ(title, "Confirm");
  ASSERT_TRUE(game->Answer(*box, {answer}));
}

void GameTest::ExpectRefusedOnce() {
  const std::optional<WindowId> box = game->AwaitBox(Patience::kStartUp);
  ASSERT_TRUE(box) << "no box came up; " << game->WindowsNow();
  EXPECT_EQ(game->Windows(), std::vector<WindowId>{*box}) << "more than the one box shows";
  EXPECT_EQ(x.WindowName(*box), "Rondalin");
  const QImage shot = x.Screenshot();
  EXPECT_FALSE(ScreenShows(shot, pictures.ballColours) || ScreenShows(shot, pictures.paddleColours))
      << "the game is drawn although a picture is bad";
  ASSERT_TRUE(game->Answer(*box, {"Return"}));
  ExpectEndWithoutAnotherWindow("a second box or the game showed after the first box");
}

void GameTest::ExpectEndWithoutAnotherWindow(const std::string& shown) {
  bool windowShown = false;
  // The result is not needed: if time runs out with neither event, the exit code check below
  // decides.
  PollUntil(Patience::kShort, [&] {
    windowShown = !game->Windows().empty();
    return windowShown || !game->Running();
  });
  EXPECT_FALSE(windowShown) << shown;
  if (!windowShown) {
    EXPECT_EQ(game->WaitExit(), 0);
  }
}
