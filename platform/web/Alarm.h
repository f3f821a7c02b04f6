#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/forms/WindowSystem.h"
#include "platform/web/Page.h"

namespace platform::web {

class WebAlarm;  // one alarm, in Alarm.cpp

// The form library's alarms on the page's timeouts: each alarm (WebAlarm)
// has one timeout at a time, and its ring comes back through the page's
// queue as AlarmRang, in whichever loop takes events then, a box's
// included. A ring already queued when its alarm was set again or
// cancelled carries an old serial and is dropped.
class Alarms {
 public:
  explicit Alarms(Page& page) : page_(page) {}
  Alarms(const Alarms&) = delete;
  Alarms& operator=(const Alarms&) = delete;

  std::unique_ptr<Alarm> Make(std::function<void()> ring);

  // Rings the alarm when serial is the one its last Set gave and it was
  // not cancelled since. True when it rang.
  bool Ring(int32_t alarm, int32_t serial);

 private:
  friend class WebAlarm;
  Page& page_;
  int32_t lastId_ = 0;
  std::map<int32_t, WebAlarm*> alarms_;
};

}  // namespace platform::web
