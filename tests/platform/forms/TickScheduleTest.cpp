#include <gtest/gtest.h>

#include "platform/forms/TickSchedule.h"

using namespace platform;

namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kClock = TickSchedule::ClockPeriodNs;

TEST(TickSchedule, NeverFasterThanTheSystemClock) {
  EXPECT_EQ(TickSchedule(0, 1).PeriodNs(), kClock);
  EXPECT_EQ(TickSchedule(0, 0).PeriodNs(), kClock);
  EXPECT_EQ(TickSchedule(0, 15).PeriodNs(), kClock);
  EXPECT_EQ(TickSchedule(0, 16).PeriodNs(), 2 * kClock);
  EXPECT_EQ(TickSchedule(0, 1000).PeriodNs(), 64 * kClock);  // exactly a second
}

TEST(TickSchedule, SixtyFourTicksASecondOnTheGrid) {
  const TickSchedule s(5 * kMs, 1);
  int64_t t = 5 * kMs;
  int ticks = 0;
  while (true) {
    t = s.NextDue(t);
    if (t > 5 * kMs + 1000 * kMs) {
      break;
    }
    ++ticks;
  }
  EXPECT_EQ(ticks, 64);
}

TEST(TickSchedule, LateTickLeavesNoDebt) {
  const TickSchedule s(0, 1);
  // Woken 100 ms late: the next tick is the next grid point, not a burst.
  EXPECT_EQ(s.NextDue(100 * kMs), 7 * kClock);
  EXPECT_EQ(s.NextDue(7 * kClock), 8 * kClock);  // strictly after
  EXPECT_EQ(s.NextDue(-5), kClock);
}

}  // namespace
