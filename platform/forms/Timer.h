#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/forms/Object.h"
#include "platform/forms/TickSchedule.h"

namespace platform {

class Alarm;
class WindowSystem;

// A window timer: ticks arrive on the thread of the message loop, on the
// 64 Hz grid of the system clock (see TickSchedule), so Interval 1 gives 64
// ticks a second. At most one tick is pending: a late tick leaves no debt.
class TTimer : public TObject {
 public:
  // Made on the installed window system.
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
  void Start();
  void Arm();
  void Ring();

  WindowSystem& windows_;
  std::unique_ptr<Alarm> alarm_;
  bool enabled_ = false;
  uint32_t interval_ = 1000;
  std::optional<TickSchedule> schedule_;
  int64_t lastDue_ = 0;
};

}  // namespace platform
