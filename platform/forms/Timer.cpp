#include "platform/forms/Timer.h"

#include <algorithm>
#include <cstdint>

#include "platform/forms/Guarded.h"
#include "platform/forms/WindowSystem.h"

namespace platform {

// Setting the alarm again may fail as well as the handler: the ring lets
// nothing out to the window system.
TTimer::TTimer()
    : windows_(Windowing()), alarm_(windows_.MakeAlarm([this] { Guarded([this] { Ring(); }); })) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) {
    return;
  }
  enabled_ = enabled;
  if (enabled_) {
    Start();
  } else {
    alarm_->Cancel();
    schedule_.reset();
  }
}

void TTimer::SetInterval(uint32_t milliseconds) {
  if (milliseconds == interval_) {
    return;
  }
  interval_ = milliseconds;
  if (enabled_) {
    Start();
  }
}

void TTimer::Start() {
  const int64_t now = windows_.NowNs();
  schedule_.emplace(now, interval_);
  lastDue_ = now;
  Arm();
}

void TTimer::Arm() {
  // An alarm that rings a little early must not give two ticks for one due
  // time.
  const int64_t now = windows_.NowNs();
  lastDue_ = schedule_->NextDue(std::max(now, lastDue_));
  const int64_t waitMs = (std::max<int64_t>(0, lastDue_ - now) + 999'999) / 1'000'000;
  alarm_->Set(static_cast<int32_t>(std::min<int64_t>(waitMs, INT32_MAX)));
}

void TTimer::Ring() {
  if (!schedule_) {
    return;
  }
  // Armed again before the handler runs: ticks go on arriving while a
  // handler waits in a box's loop, exactly one at a time.
  Arm();
  if (OnTimer) {
    Guarded([this] { OnTimer(this); });
  }
}

}  // namespace platform
