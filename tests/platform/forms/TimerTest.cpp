#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Timer.h"
#include "tests/support/FakeWindowSystem.h"

using namespace platform;

namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kSecond = 1000 * kMs;

// A timer on a window system whose clock only moves when the test says.
class Timers : public testing::Test {
 protected:
  FakeWindowSystem windows;
  TTimer timer;
  std::vector<int64_t> ticks;  // when each tick came

  void SetUp() override {
    timer.SetInterval(1);
    timer.OnTimer = [this](TObject*) { ticks.push_back(windows.NowNs()); };
  }
};

TEST_F(Timers, IntervalsRoundUpToTheSystemClock) {
  const struct {
    uint32_t interval;
    size_t perSecond;
  } cases[] = {{1, 64}, {15, 64}, {16, 32}, {100, 9}, {1000, 1}};
  for (const auto& c : cases) {
    ticks.clear();
    timer.SetInterval(c.interval);
    timer.SetEnabled(true);
    windows.Advance(kSecond);
    timer.SetEnabled(false);
    EXPECT_EQ(ticks.size(), c.perSecond) << "interval " << c.interval;
  }
}

TEST_F(Timers, OffByDefaultSilentWhenOff) {
  windows.Advance(kSecond);
  EXPECT_FALSE(timer.Enabled());
  timer.SetEnabled(true);
  windows.Advance(100 * kMs);
  timer.SetEnabled(false);
  const size_t before = ticks.size();
  windows.Advance(kSecond);
  EXPECT_EQ(before, 6u);
  EXPECT_EQ(ticks.size(), before);
}

TEST_F(Timers, SwitchingOnWhileOnKeepsTheRhythm) {
  timer.SetEnabled(true);
  // A timer restarted on every call would never reach its due time.
  for (int i = 0; i < 20; ++i) {
    windows.Advance(5 * kMs);
    timer.SetEnabled(true);
  }
  EXPECT_EQ(ticks.size(), 6u);  // 100 ms on the 15.625 ms grid
}

TEST_F(Timers, ANewIntervalTakesEffectAtOnceWhileRunning) {
  timer.SetEnabled(true);
  windows.Advance(100 * kMs);
  ASSERT_EQ(ticks.size(), 6u);
  // The new rhythm counts from the change, not from the start.
  const int64_t changed = windows.NowNs();
  timer.SetInterval(250);
  windows.Advance(kSecond);
  ASSERT_EQ(ticks.size(), 6u + 4u);
  const int64_t period = 16 * TickSchedule::ClockPeriodNs;  // 250 ms on the grid
  for (size_t i = 6; i < ticks.size(); ++i) {
    const int64_t late = ticks[i] - changed - static_cast<int64_t>(i - 5) * period;
    EXPECT_GE(late, 0) << "tick " << i;
    EXPECT_LT(late, kMs) << "tick " << i;
  }
}

TEST_F(Timers, ANewIntervalWhileOffStartsNothing) {
  timer.SetInterval(100);
  windows.Advance(kSecond);
  EXPECT_TRUE(ticks.empty());
  EXPECT_FALSE(timer.Enabled());
  timer.SetEnabled(true);
  windows.Advance(kSecond);
  EXPECT_EQ(ticks.size(), 9u);
}

TEST_F(Timers, TheSameIntervalAgainKeepsTheRhythm) {
  timer.SetEnabled(true);
  // Restarting on every call would never reach the first due time.
  for (int i = 0; i < 20; ++i) {
    windows.Advance(5 * kMs);
    timer.SetInterval(1);
  }
  EXPECT_EQ(ticks.size(), 6u);
}

TEST_F(Timers, SwitchingOffLeavesNoAlarmPendingAndALateRingNoTick) {
  timer.SetEnabled(true);
  windows.Advance(20 * kMs);
  ASSERT_EQ(windows.Alarms().size(), 1u);
  ASSERT_TRUE(windows.Alarms()[0]->Pending);
  timer.SetEnabled(false);
  EXPECT_FALSE(windows.Alarms()[0]->Pending);
  // A ring already on its way when the timer went off is no tick.
  const size_t before = ticks.size();
  windows.Alarms()[0]->RingLate();
  EXPECT_EQ(ticks.size(), before);
  EXPECT_FALSE(windows.Alarms()[0]->Pending);
}

// The clock of a real system is anywhere between two milliseconds; the
// alarm's wait rounds up so a tick never comes before its grid point, and
// by less than a millisecond after it.
TEST_F(Timers, TicksKeepTheGridFromAStartBetweenMilliseconds) {
  for (const int64_t offset : {int64_t{1}, kMs / 3, kMs / 2, kMs - 1}) {
    ticks.clear();
    windows.Advance(offset);
    const int64_t start = windows.NowNs();
    timer.SetEnabled(true);
    windows.Advance(kSecond);
    timer.SetEnabled(false);
    ASSERT_EQ(ticks.size(), 64u) << "offset " << offset;
    for (size_t i = 0; i < ticks.size(); ++i) {
      const int64_t late =
          ticks[i] - start - static_cast<int64_t>(i + 1) * TickSchedule::ClockPeriodNs;
      EXPECT_GE(late, 0) << "offset " << offset << " tick " << i;
      EXPECT_LT(late, kMs) << "offset " << offset << " tick " << i;
    }
  }
}

TEST_F(Timers, ASlowHandlerLeavesNoDebt) {
  const int64_t start = windows.NowNs();
  timer.OnTimer = [&](TObject*) {
    ticks.push_back(windows.NowNs());
    if (ticks.size() == 2) {
      windows.Advance(100 * kMs);  // the handler takes 100 ms, in a box say
    }
  };
  timer.SetEnabled(true);
  windows.Advance(200 * kMs);
  // Ticks inside the slow one keep the grid, one for each grid point passed
  // at most, each within the whole millisecond the alarm rounds up to.
  ASSERT_GE(ticks.size(), 3u);
  int64_t lastPoint = 0;
  for (size_t i = 0; i < ticks.size(); ++i) {
    const int64_t point = (ticks[i] - start) / TickSchedule::ClockPeriodNs;
    EXPECT_LT((ticks[i] - start) % TickSchedule::ClockPeriodNs, kMs) << "tick " << i;
    EXPECT_GT(point, lastPoint) << "tick " << i;
    lastPoint = point;
  }
  EXPECT_EQ(ticks.size(), 12u);  // 200 ms on the grid, no more
}

TEST_F(Timers, AnEarlyRingIsOneTickNotTwo) {
  windows.RingEarlyNs = 2 * kMs;
  timer.SetEnabled(true);
  windows.Advance(kSecond);
  EXPECT_EQ(ticks.size(), 64u);
}

TEST_F(Timers, AThrowingHandlerIsReportedAndTheTimerGoesOn) {
  TApplication app("Rondalin");
  int calls = 0;
  timer.OnTimer = [&](TObject*) {
    if (++calls == 1) {
      throw Exception("tick");
    }
  };
  timer.SetEnabled(true);
  windows.Advance(100 * kMs);
  EXPECT_EQ(calls, 6);
  ASSERT_EQ(windows.Boxes.size(), 1u);
  EXPECT_EQ(windows.Boxes[0].Text, "tick.");
}

// The next alarm is set before the handler runs; when the window system
// cannot set it, that is reported like a handler's failure and nothing
// escapes into the window system's loop.
TEST_F(Timers, AnAlarmThatCannotBeSetAgainIsReportedNotThrownOut) {
  TApplication app("Rondalin");
  timer.SetEnabled(true);
  windows.FailAlarmSets = true;
  EXPECT_NO_THROW(windows.Advance(100 * kMs));
  EXPECT_TRUE(ticks.empty());
  ASSERT_EQ(windows.Boxes.size(), 1u);
  EXPECT_EQ(windows.Boxes[0].Text, "No timer left.");
}

}  // namespace
