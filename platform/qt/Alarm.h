#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/forms/WindowSystem.h"

namespace platform::qt {

// A precise single-shot QTimer; the form library's timers re-set it for
// each due time of their schedule.
class QtAlarm : public QObject, public Alarm {
 public:
  explicit QtAlarm(std::function<void()> ring);

  void Set(int32_t milliseconds) override;
  void Cancel() override;

 private:
  QTimer timer_;
  std::function<void()> ring_;
};

}  // namespace platform::qt
