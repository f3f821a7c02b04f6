#include "platform/qt/Alarm.h"

#include <utility>

namespace platform::qt {

QtAlarm::QtAlarm(std::function<void()> ring) : ring_(std::move(ring)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { ring_(); });
}

void QtAlarm::Set(int32_t milliseconds) {
  timer_.start(milliseconds);
}

void QtAlarm::Cancel() {
  timer_.stop();
}

}  // namespace platform::qt
