#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/Paths.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/RunningGame.h"
#include "tests/e2e/Scene.h"
#include "tests/e2e/XSession.h"

// The X server a test runs the game on: a fresh one for each test of the
// Linux build. The Windows build shares one for the whole run, with Wine on
// it: Wine's server keeps to the display it first saw, and starts in
// seconds where a running one starts a program in a fraction of one, and
// only on the default screen.
std::shared_ptr<XSession> SessionForTest(QSize screen, int depth = XSession::kDefaultDepth);

// An X server for the test, the game started on the sample pictures, and
// the questions a test asks of the screen.
class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(QSize screen = XSession::DefaultScreen(), int depth = XSession::kDefaultDepth)
      : session_(SessionForTest(screen, depth)) {}
  void TearDown() override;

  // Starts the game on assets/ and waits until it shows the scene.
  void StartOnSamples(const GameLaunch& launch = {});
  // Expects the first frame: ball at the top centre and paddle at the
  // bottom centre over the background stretched across the whole field.
  void ExpectStartScene();

  struct Look {
    QImage shot;
    QRect client;  // screen coordinates
    SceneView scene;
  };
  Look LookNow();

  // Where the game puts the sprites at the start, for a field of this size.
  QPoint BallStart(QSize field) const;
  QPoint PaddleStart(QSize field) const;

  // Where a ball started from the top centre first comes down (its left
  // edge); it starts right and down.
  int FirstLandingX(QSize field) const;
  // Paddle left edge that centres the paddle under a ball landing at `ballX`.
  int PaddleUnder(int ballX, QSize field) const;
  // Paddle left edge as far from the landing point as the field allows.
  int PaddleAwayFrom(int ballX, QSize field) const;
  // Pointer off the window, so no pointer move reaches the game.
  void PointerAway();
  // Before a start from the top centre: the paddle goes under the ball's
  // first landing, so that the run cannot end while the test still works
  // with it; then the pointer leaves the window.
  void HoldPaddleForFirstLanding(QSize field);

  // Polls screenshots until the top-left corner of the `sprite` seen
  // satisfies `want`.
  template <class Want>
  std::optional<QPoint> AwaitSprite(std::optional<QRect> SceneView::*sprite, Want want,
                                    std::chrono::milliseconds timeout);
  template <class Want>
  std::optional<QPoint> AwaitBall(Want want, std::chrono::milliseconds timeout) {
    return AwaitSprite(&SceneView::ball, want, timeout);
  }
  template <class Want>
  std::optional<QPoint> AwaitPaddle(Want want, std::chrono::milliseconds timeout) {
    return AwaitSprite(&SceneView::paddle, want, timeout);
  }
  // Whether the game shows no window but its main one.
  bool OnlyMainWindow() { return game->Windows() == std::vector<WindowId>{game->MainWindow()}; }
  // Where the ball is once a screenshot shows it: right after a box closes,
  // the window may not yet have repainted where the box was.
  std::optional<QPoint> BallAfterBox() {
    return AwaitBall([](QPoint) { return true; }, Patience::kShort);
  }
  // Whether the ball is seen at `at` in every shot over a stretch of time
  // in which a moving ball would have gone far.
  bool BallStaysAt(QPoint at);

  // After the last box: the program ends with code 0 and shows no window on
  // its way out; `shown` says what it means when one shows.
  void ExpectEndWithoutAnotherWindow(const std::string& shown);
  // The game, started on pictures it cannot read, shows one box and no
  // game, and ends with code 0 once the box is answered with Return.
  void ExpectRefusedOnce();
  // Waits for a question box ("Confirm") and answers it with `answer`.
  void ExpectQuestionAnswered(const std::string& answer);

  std::shared_ptr<XSession> session_;
  XSession& x = *session_;
  SamplePictures pictures{kSampleAssets};
  std::unique_ptr<RunningGame> game;
};

template <class Want>
std::optional<QPoint> GameTest::AwaitSprite(std::optional<QRect> SceneView::*sprite, Want want,
                                            std::chrono::milliseconds timeout) {
  return PollUntil(timeout, [&]() -> std::optional<QPoint> {
    const std::optional<QRect> seen = LookNow().scene.*sprite;
    if (seen && want(seen->topLeft())) {
      return seen->topLeft();
    }
    return std::nullopt;
  });
}
