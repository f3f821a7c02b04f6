#include "platform/forms/TickSchedule.h"

#include <algorithm>

namespace platform {

TickSchedule::TickSchedule(int64_t startNs, int64_t intervalMs) : start_(startNs) {
  const int64_t wantedNs = std::max<int64_t>(intervalMs, 1) * 1'000'000;
  // Round up to whole clock periods: a timer cannot fire between two clock ticks.
  const int64_t periods = (wantedNs + ClockPeriodNs - 1) / ClockPeriodNs;
  period_ = periods * ClockPeriodNs;
}

int64_t TickSchedule::NextDue(int64_t nowNs) const {
  if (nowNs < start_) {
    return start_ + period_;
  }
  const int64_t elapsed = nowNs - start_;
  return start_ + (elapsed / period_ + 1) * period_;
}

}  // namespace platform
