#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>

#include "platform/TickSchedule.h"

class TTimer;

// Drives one TTimer from a precise single-shot QTimer re-armed for each due
// time of its schedule.
class TimerEngine : public QObject {
 public:
  explicit TimerEngine(TTimer& owner);

  void Start(uint32_t intervalMs);
  void Stop();

 private:
  void Arm();
  void Fire();

  TTimer& owner_;
  QTimer timer_;
  QElapsedTimer clock_;
  std::optional<TickSchedule> schedule_;
  int64_t lastDue_ = 0;
};
