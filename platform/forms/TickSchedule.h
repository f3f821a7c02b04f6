#pragma once

#include <cstdint>

namespace platform {

// When a window timer's ticks fall due. The classic system clock ran at
// 64 Hz, so a timer fires on that clock's grid: never more often than every
// 15.625 ms, whatever interval was asked for. A tick that comes late does not
// leave a debt of missed ticks behind it: the next one is the next grid point
// still ahead.
class TickSchedule {
 public:
  static constexpr int64_t ClockPeriodNs = 15'625'000;

  // intervalMs below 1 counts as 1.
  TickSchedule(int64_t startNs, int64_t intervalMs);

  int64_t PeriodNs() const { return period_; }

  // The first due time strictly after nowNs.
  int64_t NextDue(int64_t nowNs) const;

 private:
  int64_t start_;
  int64_t period_;
};

}  // namespace platform
