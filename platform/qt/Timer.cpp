#include "platform/qt/Timer.h"

#include <algorithm>

#include "platform/qt/Application.h"
#include "platform/qt/TimerEngine.h"

TimerEngine::TimerEngine(TTimer& owner) : owner_(owner) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
  clock_.start();
}

void TimerEngine::Start(uint32_t intervalMs) {
  const int64_t now = clock_.nsecsElapsed();
  schedule_.emplace(now, intervalMs);
  lastDue_ = now;
  Arm();
}

void TimerEngine::Stop() {
  timer_.stop();
  schedule_.reset();
}

void TimerEngine::Arm() {
  // A timer that fires a little early must not fire twice for one due time.
  const int64_t now = std::max<int64_t>(clock_.nsecsElapsed(), lastDue_);
  lastDue_ = schedule_->NextDue(now);
  const int64_t waitNs = lastDue_ - clock_.nsecsElapsed();
  const int waitMs = static_cast<int>(std::max<int64_t>(0, (waitNs + 999'999) / 1'000'000));
  timer_.start(waitMs);
}

void TimerEngine::Fire() {
  if (!schedule_) {
    return;
  }
  // Re-armed before the handler runs: ticks go on arriving while a handler
  // waits in a box's loop, exactly one at a time.
  Arm();
  owner_.Tick();
}

TTimer::TTimer() : engine_(std::make_unique<TimerEngine>(*this)) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) {
    return;
  }
  enabled_ = enabled;
  if (enabled_) {
    engine_->Start(interval_);
  } else {
    engine_->Stop();
  }
}

void TTimer::SetInterval(uint32_t milliseconds) {
  if (milliseconds == interval_) {
    return;
  }
  interval_ = milliseconds;
  if (enabled_) {
    engine_->Start(interval_);
  }
}

void TTimer::Tick() {
  if (enabled_ && OnTimer) {
    Guarded([this] { OnTimer(this); });
  }
}
