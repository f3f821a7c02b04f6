#pragma once

#include <cstdint>
#include <memory>

#include "platform/qt/Object.h"

class TimerEngine;

// A window timer: ticks arrive as events on the thread of the message loop,
// on the 64 Hz grid of the system clock (see TickSchedule), so Interval 1
// gives 64 ticks a second.
class TTimer : public TObject {
 public:
  TTimer();
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  // Switching on a running timer, or off a stopped one, changes nothing: a
  // running timer keeps its rhythm.
  void SetEnabled(bool enabled);

  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t milliseconds);

  TNotifyEvent OnTimer;

 private:
  friend class TimerEngine;
  void Tick();

  bool enabled_ = false;
  uint32_t interval_ = 1000;
  std::unique_ptr<TimerEngine> engine_;
};
