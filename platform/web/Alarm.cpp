#include "platform/web/Alarm.h"

namespace platform::web {

class WebAlarm final : public Alarm {
 public:
  WebAlarm(Alarms& owner, int32_t id, std::function<void()> ring)
      : owner_(owner), id_(id), ring_(std::move(ring)) {
    owner_.alarms_[id_] = this;
  }
  ~WebAlarm() override {
    Cancel();
    owner_.alarms_.erase(id_);
  }
  WebAlarm(const WebAlarm&) = delete;
  WebAlarm& operator=(const WebAlarm&) = delete;

  void Set(int32_t milliseconds) override {
    armed_ = true;
    ++serial_;  // wraps after years of ticks, harmlessly
    owner_.page_.SetAlarm(id_, static_cast<int32_t>(serial_), milliseconds > 0 ? milliseconds : 0);
  }

  void Cancel() override {
    if (armed_) {
      armed_ = false;
      owner_.page_.CancelAlarm(id_);
    }
  }

  bool Ring(int32_t serial) {
    if (!armed_ || static_cast<uint32_t>(serial) != serial_) {
      return false;
    }
    armed_ = false;
    ring_();
    return true;
  }

 private:
  Alarms& owner_;
  int32_t id_;
  std::function<void()> ring_;
  uint32_t serial_ = 0;
  bool armed_ = false;
};

std::unique_ptr<Alarm> Alarms::Make(std::function<void()> ring) {
  return std::make_unique<WebAlarm>(*this, ++lastId_, std::move(ring));
}

bool Alarms::Ring(int32_t alarm, int32_t serial) {
  const auto found = alarms_.find(alarm);
  // The alarm may be gone with its timer while its ring waited in the queue.
  return found != alarms_.end() && found->second->Ring(serial);
}

}  // namespace platform::web
