// A long game: the ball kept in play, the pointer never still, the window
// shrunk and restored, questions answered No. Memory must stay flat.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <stop_token>
#include <thread>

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
  // Answers a question with No and checks that the ball goes on.
  void AnswerNoAndGoOn(const std::vector<std::string>& keys) {
    SCOPED_TRACE(keys.front() + " answered No");
    game->KeysToMain(keys);
    ExpectQuestionAnswered("n");
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<QRect> seen = LookNow().scene.ball;
    ASSERT_TRUE(seen) << "no ball after the answer";
    const QPoint before = seen->topLeft();
    EXPECT_TRUE(AwaitBall([&](QPoint p) { return p != before; }, Patience::kShort))
        << "the ball stopped after No";
  }
};

TEST_F(SoakTest, LongGameKeepsMemoryFlatAndEndsThroughTheExitQuestion) {
  StartOnSamples();
  const auto duration = SoakDuration();
  const QSize fullSize = x.WindowRect(game->MainWindow()).size();
  const QSize smallSize = fullSize - QSize(90, 60);
  // Each kind of event costs memory the first times it happens (a dialog's
  // fonts and icons, the allocator's pools for both window sizes): the
  // warm-up runs every kind twice before the baseline is read, so that
  // growth after it means a leak.
  constexpr int kWarmUpEvents = 8;
  const auto baselineAt = std::min<std::chrono::steady_clock::duration>(10s, duration / 3);

  PointerShaker pointer(x);
  pointer.Aim(game->Client().center());
  game->KeysToMain({"ctrl+s"});
  BallTracker tracker(pictures.ball.size(), pictures.paddle.height());
  std::optional<long> baselineKb;
  int events = 0, restarts = 0;
  const auto start = Clock::now();
  auto nextEvent = start;

  while (Clock::now() - start < duration) {
    if (!baselineKb && events >= kWarmUpEvents && Clock::now() - start >= baselineAt) {
      baselineKb = game->ResidentKb();
    }
    // A box now can only be the end of a run: OK, and play on.
    if (const std::optional<WindowId> box = game->AwaitBox(0ms)) {
      ASSERT_EQ(x.WindowName(*box), "Rondalin");
      ASSERT_TRUE(game->Answer(*box, {"Return"}));
      game->KeysToMain({"ctrl+s"});
      tracker.Forget();
      ++restarts;
      continue;
    }
    const Look look = LookNow();
    if (!look.scene.ball) {
      continue;
    }
    const QSize field = look.client.size();
    tracker.Observe(look.scene.ball->topLeft(), field);
    if (const std::optional<int> landing = tracker.LandingX()) {
      pointer.Aim(look.client.topLeft() + QPoint(PaddleUnder(*landing, field), field.height() / 2));
    }
    // Only while the ball rises: a run cannot end before the key is taken.
    if (tracker.Falling() != false || Clock::now() < nextEvent) {
      continue;
    }
    switch (events % 4) {
      case 0:
        x.ResizeWindow(game->MainWindow(), smallSize);
        break;
      case 1:
        AnswerNoAndGoOn({"ctrl+z"});
        break;
      case 2:
        x.ResizeWindow(game->MainWindow(), fullSize);
        break;
      case 3:
        AnswerNoAndGoOn({"ctrl+x"});
        break;
    }
    ASSERT_FALSE(HasFatalFailure());
    ++events;
    tracker.Forget();
    nextEvent = Clock::now() + (events < kWarmUpEvents ? 0s : 4s);
  }
  ASSERT_TRUE(baselineKb) << "the warm-up did not finish in " << duration.count() << " s";
  const long endKb = game->ResidentKb();
  std::cout << "soak: " << duration.count() << " s, " << events << " resizes and questions, "
            << restarts << " runs restarted; resident " << *baselineKb << " kB -> " << endKb
            << " kB\n";
  EXPECT_LT(endKb - *baselineKb, 1024)
      << "resident memory grew from " << *baselineKb << " kB to " << endKb << " kB";

  if (x.WindowRect(game->MainWindow()).size() != fullSize) {
    x.ResizeWindow(game->MainWindow(), fullSize);
  }
  game->KeysToMain({"ctrl+x"});
  const std::optional<WindowId> box = game->AwaitBox();
  ASSERT_TRUE(box) << "no exit question";
  ASSERT_TRUE(game->Answer(*box, {"Return"}));
  EXPECT_EQ(game->WaitExit(), 0);
}

}  // namespace
