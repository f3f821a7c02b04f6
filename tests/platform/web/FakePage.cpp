#include "tests/platform/web/FakePage.h"

#include <stdexcept>

using platform::web::ClientSize;
using platform::web::PageEvent;

int32_t FakePage::MakeWindow() {
  Windows[++lastWindow_] = Window{};
  return lastWindow_;
}

void FakePage::SetBounds(int32_t window, int32_t, int32_t, int32_t width, int32_t height) {
  Windows[window].Width = width;
  Windows[window].Height = height;
}

ClientSize FakePage::ClientSizeOf(int32_t window) {
  const Window& w = Windows[window];
  const int32_t bar = w.Menu.empty() ? 0 : MenuHeight;
  return ClientSize{w.Width, w.Height > bar ? w.Height - bar : 0};
}

void FakePage::Reveal(int32_t window) {
  Windows[window].Visible = true;
  ++Windows[window].Reveals;
}

void FakePage::Present(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                       const uint8_t* rgba) {
  Windows[window].Puts.push_back(
      {x, y, width, height,
       std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)});
}

void FakePage::SetAlarm(int32_t alarm, int32_t serial, int32_t milliseconds) {
  Alarms[alarm] = PendingAlarm{serial, milliseconds};
}

void FakePage::RunOut(int32_t alarm) {
  const auto found = Alarms.find(alarm);
  if (found == Alarms.end()) {
    throw std::logic_error("alarm " + std::to_string(alarm) + " has no timeout running");
  }
  Queue.push_back(PageEvent{PageEvent::AlarmRang, alarm, found->second.Serial});
  Alarms.erase(found);
}

int32_t FakePage::OpenBox(const std::string& boxJson) {
  Boxes.push_back(boxJson);
  ++lastBox_;
  if (OnBoxOpened) {
    OnBoxOpened(lastBox_);
  }
  return lastBox_;
}

bool FakePage::TakeEvent(PageEvent& event) {
  if (Queue.empty()) {
    return false;
  }
  event = Queue.front();
  Queue.pop_front();
  return true;
}

void FakePage::AwaitEvents() {
  ++Waits;
  if (OnIdle) {
    OnIdle();
    if (!Queue.empty()) {
      return;
    }
  }
  throw std::logic_error("the program waits for an event and none will come");
}
