// A long game: the ball kept in play, the pointer never still, the window
// shrunk and restored, questions answered No. Memory must stay flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

#include "tests/e2e/BallTracker.h"
#include "tests/e2e/GameTest.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::chrono::seconds SoakDuration() {
  const char* text = std::getenv("RONDALIN_SOAK_SECONDS");
  return std::chrono::seconds(text != nullptr ? std::atol(text) : 120);
}

// Moves the pointer every few ticks around a target the test sets, so the
// game sees a steady stream of pointer moves between screenshots.
class PointerShaker {
 public:
  explicit PointerShaker(XSession& x)
      : thread_([this, &x](std::stop_token stop) {
          for (int i = 0; !stop.stop_requested(); ++i) {
            x.MovePointer(QPoint(x_ + i % 3, y_));
            std::this_thread::sleep_for(40ms);  // pacing, not waiting for anything
          }
        }) {}
  void Aim(QPoint screen) { x_ = screen.x(), y_ = screen.y(); }

 private:
  std::atomic<int> x_{0}, y_{0};
  std::jthread thread_;
};

class SoakTest : public GameTest {
 protected:
  enum class FirstLanding { Caught, Missed };

  // Starts a run with the paddle aimed under the ball's first landing, which
  // the tracker may be too slow to predict on a busy machine, or as far from
  // it as the field allows.
  void StartRun(PointerShaker& pointer, FirstLanding first = FirstLanding::Caught) {
    const QRect client = game->Client();
    const int landing = FirstLandingX(client.size());
    const int paddleX = first == FirstLanding::Caught ? PaddleUnder(landing, client.size())
                                                      : PaddleAwayFrom(landing, client.size());
    pointer.Aim(client.topLeft() + QPoint(paddleX, client.height() / 2));
    game->KeysToMain({"ctrl+s"});
  }

  // Asks with `keys` and answers No; the ball must go on. False when the run
  // ended just before the key came, so that its box came instead, or just
  // after the answer, before the ball was seen going on: then the run is
  // started again and the question is asked later.
  bool AnswerNoAndGoOn(const std::vector<std::string>& keys, PointerShaker& pointer) {
    SCOPED_TRACE(keys.front() + " answered No");
    game->KeysToMain(keys);
    const std::optional<WindowId> box = game->AwaitBox();
    EXPECT_TRUE(box) << "no question came up";
    if (!box) {
      return false;
    }
    if (EndOfRunAnswered(*box, pointer)) {
      return false;
    }
    EXPECT_EQ(x.WindowName(*box), "Confirm");
    EXPECT_TRUE(game->Answer(*box, {"n"}));
    // The screen may show the ball only once the window has repainted
    // where the box was, and the run may end at any time after the answer.
    std::optional<WindowId> runEnded;
    std::optional<QRect> seen;
    PollUntil(Patience::kShort, [&] {
      runEnded = game->AwaitBox(0ms);
      seen = runEnded ? std::nullopt : LookNow().scene.ball;
      return runEnded || seen;
    });
    if (runEnded && EndOfRunAnswered(*runEnded, pointer)) {
      return false;
    }
    EXPECT_TRUE(seen) << "no ball after the answer";
    if (!seen) {
      return true;
    }
    const QPoint before = seen->topLeft();
    const bool goesOn = PollUntil(Patience::kShort, [&] {
      runEnded = game->AwaitBox(0ms);
      const std::optional<QRect> ball = LookNow().scene.ball;
      return runEnded.has_value() || (ball && ball->topLeft() != before);
    });
    if (runEnded && EndOfRunAnswered(*runEnded, pointer)) {
      return false;
    }
    EXPECT_TRUE(goesOn && !runEnded) << "the ball stopped after No";
    return true;
  }

  // When `box` is the end of a run: OK, and a new run.
  bool EndOfRunAnswered(WindowId box, PointerShaker& pointer) {
    if (x.WindowName(box) != "Rondalin") {
      return false;
    }
    EXPECT_TRUE(game->Answer(box, {"Return"}));
    StartRun(pointer);
    return true;
  }
};

TEST_F(SoakTest, LongGameKeepsMemoryFlatAndEndsThroughTheExitQuestion) {
  StartOnSamples();
  const auto duration = SoakDuration();
  const QSize fullSize = x.WindowRect(game->MainWindow()).size();
  const QSize smallSize = fullSize - QSize(90, 60);
  // Each kind of event costs memory the first times it happens (a dialog's
  // fonts and icons, the allocator's pools for both window sizes): the
  // warm-up runs every kind twice before memory is read, so that growth
  // after it means a leak.
  constexpr int kWarmUpEvents = 8;
  // After it the resident memory still swings from event to event, by up to
  // 1.7 MB, in a cycle of every kind twice: the allocator keeps the buffers
  // of the two window sizes for a while and gives them back. Two readings
  // can land anywhere on that swing; a leak raises its floor. So the least
  // memory of the first cycle after the warm-up is compared with the least
  // of the last one.
  constexpr size_t kCycle = kWarmUpEvents;
  const auto baselineAt = std::min<std::chrono::steady_clock::duration>(10s, duration / 3);

  PointerShaker pointer(x);
  // The end of a run brings the one box the events below never bring: the
  // first run is let end, so that box's first cost is paid before the
  // baseline too, however late the first miss would come by chance.
  {
    StartRun(pointer, FirstLanding::Missed);
    const std::optional<WindowId> box = game->AwaitBox();
    ASSERT_TRUE(box) << "the first run did not end";
    ASSERT_EQ(x.WindowName(*box), "Rondalin");
    ASSERT_TRUE(game->Answer(*box, {"Return"}));
  }
  StartRun(pointer);
  BallTracker tracker(pictures.ball.size(), pictures.paddle.height());
  std::optional<QPoint> lastBall;
  bool warmedUp = false;
  std::vector<long> residentKb;  // after each event once warmed up
  int events = 0, restarts = 0;
  const auto start = Clock::now();
  auto nextEvent = start;

  while (Clock::now() - start < duration) {
    if (!warmedUp && events >= kWarmUpEvents && Clock::now() - start >= baselineAt) {
      warmedUp = true;
    }
    // A box now can only be the end of a run: OK, and play on.
    if (const std::optional<WindowId> box = game->AwaitBox(0ms)) {
      ASSERT_EQ(x.WindowName(*box), "Rondalin");
      ASSERT_TRUE(game->Answer(*box, {"Return"}));
      StartRun(pointer);
      tracker.Forget();
      ++restarts;
      continue;
    }
    const Look look = LookNow();
    if (!look.scene.ball) {
      continue;
    }
    const QSize field = look.client.size();
    const QPoint ball = look.scene.ball->topLeft();
    const bool moving = lastBall && *lastBall != ball;
    lastBall = ball;
    tracker.Observe(ball, field);
    if (const std::optional<int> landing = tracker.LandingX()) {
      pointer.Aim(look.client.topLeft() + QPoint(PaddleUnder(*landing, field), field.height() / 2));
    }
    if (Clock::now() < nextEvent) {
      continue;
    }
    const int kind = events % 4;
    if (kind == 0 || kind == 2) {
      x.ResizeWindow(game->MainWindow(), kind == 0 ? smallSize : fullSize);
    } else if (!moving || ball.y() > field.height() / 2) {
      // Stop asks only while the ball runs; high up it has time before the
      // end of a run could come first.
      continue;
    } else if (!AnswerNoAndGoOn({kind == 1 ? "ctrl+z" : "ctrl+x"}, pointer)) {
      ASSERT_FALSE(HasFatalFailure());
      continue;
    }
    ASSERT_FALSE(HasFatalFailure());
    ++events;
    if (warmedUp) {
      residentKb.push_back(game->ResidentKb());
    }
    tracker.Forget();
    nextEvent = Clock::now() + (events < kWarmUpEvents ? 0s : 4s);
  }
  ASSERT_TRUE(warmedUp) << "the warm-up did not finish in " << duration.count() << " s";
  std::cout << "soak: " << duration.count() << " s, " << events << " resizes and questions, "
            << restarts << " runs restarted\n";
  if (kSanitizedGame) {
    std::cout << "soak: resident memory not compared, the game is sanitized\n";
  } else if (residentKb.size() < 2 * kCycle) {
    std::cout << "soak: resident memory not compared, " << residentKb.size()
              << " events after the warm-up, fewer than two cycles of " << kCycle << "\n";
  } else {
    const auto cycle = static_cast<std::ptrdiff_t>(kCycle);
    const long firstKb = *std::min_element(residentKb.begin(), residentKb.begin() + cycle);
    const long lastKb = *std::min_element(residentKb.end() - cycle, residentKb.end());
    const auto [leastKb, mostKb] = std::minmax_element(residentKb.begin(), residentKb.end());
    std::cout << "soak: resident, the least of the first and of the last cycle: " << firstKb
              << " kB -> " << lastKb << " kB (" << *leastKb << " to " << *mostKb
              << " kB after the warm-up)\n";
    EXPECT_LT(lastKb - firstKb, 1024)
        << "resident memory grew from " << firstKb << " kB to " << lastKb << " kB";
  }

  if (x.WindowRect(game->MainWindow()).size() != fullSize) {
    x.ResizeWindow(game->MainWindow(), fullSize);
  }
  // The ball is still running, so a miss may open "Koniec gry!" at any
  // moment, before or instead of the exit question. Once it is closed the
  // game is idle and no other box can come.
  for (int attempt = 0; attempt < 3; ++attempt) {
    for (WindowId w : game->Windows()) {
      if (w != game->MainWindow() && x.WindowName(w) == "Rondalin") {
        ASSERT_TRUE(game->Answer(w, {"Return"}));
      }
    }
    try {
      game->KeysToMain({"ctrl+x"});
    } catch (const std::runtime_error&) {
      continue;  // a box took the focus first
    }
    const std::optional<WindowId> box = game->AwaitBox();
    ASSERT_TRUE(box) << "no exit question";
    const bool endOfRun = x.WindowName(*box) == "Rondalin";
    ASSERT_TRUE(game->Answer(*box, {"Return"}));
    if (!endOfRun) {
      EXPECT_EQ(game->WaitExit(), 0);
      return;
    }
  }
  FAIL() << "the exit question never came up";
}

}  // namespace
