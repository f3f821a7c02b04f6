// Playing: the ball starts, turns on the paddle, is missed, and the game is
// stopped and left, by shortcuts and through the menu "Gra".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/BallTracker.h"
#include "tests/e2e/GameTest.h"

namespace {

using namespace std::chrono_literals;

class PlayTest : public GameTest {
 protected:
  // Follows the ball and keeps the paddle where `place` wants it for the
  // predicted landing, until `done` holds.
  template <class Place, class Done>
  bool Steer(Place place, Done done, std::chrono::milliseconds timeout) {
    BallTracker tracker(pictures.ball.size(), pictures.paddle.height());
    return PollUntil(timeout, [&] {
      const Look look = LookNow();
      if (!look.scene.ball) {
        return false;
      }
      tracker.Observe(look.scene.ball->topLeft(), look.client.size());
      if (const std::optional<int> landing = tracker.LandingX()) {
        const QSize field = look.client.size();
        game->PointAt(QPoint(place(*landing, field), field.height() / 2));
      }
      return done();
    });
  }

  // The ball and the paddle at their start places and the ball not moving.
  void ExpectResetScene(QSize field) {
    const auto paddleBack =
        AwaitPaddle([&](QPoint p) { return p == PaddleStart(field); }, Patience::kShort);
    EXPECT_TRUE(paddleBack) << "paddle not back at the bottom centre";
    EXPECT_TRUE(AwaitBall([&](QPoint p) { return p == BallStart(field); }, Patience::kShort))
        << "ball not back at the top centre";
    EXPECT_TRUE(BallStaysAt(BallStart(field))) << "ball moves after the stop";
  }

  // Ctrl+S from the start places, the paddle under the ball's first landing,
  // until the ball is seen moving.
  void StartFromTheTop(QSize field, const char* failure) {
    HoldPaddleForFirstLanding(field);
    game->KeysToMain({"ctrl+s"});
    ASSERT_TRUE(AwaitBall([&](QPoint p) { return p != BallStart(field); }, Patience::kShort))
        << failure;
  }

  // Stop asked and answered with `key`, which must mean No: the ball goes on.
  void ExpectStopAnsweredNo(const std::string& key, const char* failure) {
    game->KeysToMain({"ctrl+z"});
    ExpectQuestionAnswered(key);
    const std::optional<QPoint> after = BallAfterBox();
    ASSERT_TRUE(after) << "no ball after the answer";
    EXPECT_TRUE(AwaitBall([&](QPoint p) { return p != *after; }, Patience::kShort)) << failure;
  }

  // Ctrl+X answered with `key` while the ball runs with no one steering it:
  // on a slow machine the run may end before, or just as, Ctrl+X goes, and
  // its box then takes the key. That box is answered and Ctrl+X typed again.
  void LeaveWhileRunning(const std::string& key) {
    for (int tries = 0; tries < 3; ++tries) {
      const bool typed = game->KeysToMainUnlessABoxShows({"ctrl+x"});
      const std::optional<WindowId> box = typed ? game->AwaitBox() : game->AwaitBox(0ms);
      ASSERT_TRUE(box) << "no question came up; " << game->WindowsNow();
      if (x.WindowName(*box) == "Confirm") {
        ASSERT_TRUE(game->Answer(*box, {key}));
        return;
      }
      ASSERT_TRUE(game->Answer(*box, {"Return"})) << "the end-of-run box did not close";
    }
    FAIL() << "the exit question never came; " << game->WindowsNow();
  }
};

TEST_F(PlayTest, ShortcutsStartBounceMissStopAndLeave) {
  StartOnSamples();
  const QSize field = game->Client().size();
  const QPoint ballStart = BallStart(field);

  // The paddle waits where the ball first comes down: placed before the
  // start, it does not depend on how fast screenshots come on a busy machine.
  HoldPaddleForFirstLanding(field);
  game->KeysToMain({"ctrl+s"});
  const std::optional<QPoint> moved =
      AwaitBall([&](QPoint p) { return p != ballStart; }, Patience::kShort);
  ASSERT_TRUE(moved) << "Ctrl+S did not start the ball";
  EXPECT_GT(moved->x(), ballStart.x()) << "first movement is to the right";
  EXPECT_GT(moved->y(), ballStart.y()) << "first movement is down";

  {
    SCOPED_TRACE("paddle under the falling ball");
    int lowest = 0;
    bool runEnded = false;
    const bool wentUp = PollUntil(20s, [&] {
      runEnded = !OnlyMainWindow();
      const std::optional<QRect> ball = LookNow().scene.ball;
      if (runEnded || !ball) {
        return runEnded;
      }
      lowest = std::max(lowest, ball->top());
      // Only the paddle sends a ball in the lower half up again.
      return lowest > field.height() / 2 && ball->top() < lowest - 30;
    });
    ASSERT_FALSE(runEnded) << "the run ended with the paddle under the ball";
    EXPECT_TRUE(wentUp) << "the ball never went up again; lowest top seen " << lowest;
  }
  {
    SCOPED_TRACE("paddle away from the ball");
    std::optional<WindowId> box;
    Steer([&](int landing, QSize f) { return PaddleAwayFrom(landing, f); },
          [&] { return (box = game->AwaitBox(0ms)).has_value(); }, 20s);
    ASSERT_TRUE(box) << "a missed ball showed no box";
    EXPECT_EQ(x.WindowName(*box), "Rondalin");
    PointerAway();
    ASSERT_TRUE(game->Answer(*box, {"Return"}));
    EXPECT_TRUE(AwaitBall([&](QPoint p) { return p == ballStart; }, Patience::kShort))
        << "after the box the ball is not at the top centre";
    EXPECT_TRUE(BallStaysAt(ballStart)) << "the ball moves on after the run ended";
  }
  {
    SCOPED_TRACE("started again, Stop answered No");
    ASSERT_NO_FATAL_FAILURE(StartFromTheTop(field, "Ctrl+S did not start the ball again"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectStopAnsweredNo("n", "the ball stopped although the answer was No"));
  }
  {
    SCOPED_TRACE("Stop answered Yes");
    game->KeysToMain({"ctrl+z"});
    ExpectQuestionAnswered("Return");
    ExpectResetScene(field);
  }
  {
    SCOPED_TRACE("Stop question closed by the window manager");
    ASSERT_NO_FATAL_FAILURE(StartFromTheTop(field, "Ctrl+S did not start the ball again"));
    game->KeysToMain({"ctrl+z"});
    const std::optional<WindowId> box = game->AwaitBox();
    ASSERT_TRUE(box) << "no question came up; " << game->WindowsNow();
    x.CloseWindow(*box);
    ASSERT_TRUE(PollUntil(Patience::kShort, [&] { return OnlyMainWindow(); }))
        << "the question did not close";
    ExpectResetScene(field);
  }
  {
    SCOPED_TRACE("left with Yes");
    game->KeysToMain({"ctrl+x"});
    ExpectQuestionAnswered("Return");
    EXPECT_EQ(game->WaitExit(), 0);
  }
}

// The keys of the questions, and shortcuts that act only as themselves and
// only while no box is open.
TEST_F(PlayTest, QuestionKeysAndExactShortcuts) {
  StartOnSamples();
  const QSize field = game->Client().size();
  const QPoint ballStart = BallStart(field);

  game->KeysToMain({"ctrl+shift+s"});
  EXPECT_TRUE(BallStaysAt(ballStart)) << "Ctrl+Shift+S started the game";
  {
    SCOPED_TRACE("exit question open: Ctrl+S does nothing, Escape answers No");
    game->KeysToMain({"ctrl+x"});
    const std::optional<WindowId> box = game->AwaitBox();
    ASSERT_TRUE(box) << "no question came up; " << game->WindowsNow();
    x.Keys({"ctrl+s"});
    EXPECT_TRUE(BallStaysAt(ballStart)) << "Ctrl+S started the game behind the question";
    ASSERT_TRUE(game->Answer(*box, {"Escape"}));
    EXPECT_TRUE(BallStaysAt(ballStart)) << "the game left Idle after No";
  }
  {
    SCOPED_TRACE("Stop question answered by Escape");
    ASSERT_NO_FATAL_FAILURE(StartFromTheTop(field, "Ctrl+S did not start the ball"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectStopAnsweredNo("Escape", "the ball stopped although Escape answers No"));
  }
  {
    SCOPED_TRACE("left with Y");
    ASSERT_NO_FATAL_FAILURE(LeaveWhileRunning("y"));
    EXPECT_EQ(game->WaitExit(), 0);
  }
}

TEST_F(PlayTest, MenuGraStartsStopsAndLeavesByAccessKeys) {
  StartOnSamples();
  const QSize field = game->Client().size();
  const QPoint ballStart = BallStart(field);
  // Alt+G opens the menu; the item's access key is typed once it shows.
  const auto choose = [&](const std::string& accessKey) {
    game->KeysToMain({"alt+g"});
    ASSERT_TRUE(PollUntil(Patience::kShort, [&] { return game->Windows().size() == 2; }))
        << "Alt+G opened no menu; " << game->WindowsNow();
    x.Keys({accessKey});
  };

  HoldPaddleForFirstLanding(field);
  choose("s");
  EXPECT_TRUE(AwaitBall([&](QPoint p) { return p != ballStart; }, Patience::kShort))
      << "Start did not start the ball";

  choose("t");
  ExpectQuestionAnswered("Return");
  ExpectResetScene(field);

  choose("w");
  ExpectQuestionAnswered("Return");
  EXPECT_EQ(game->WaitExit(), 0);
}

}  // namespace
