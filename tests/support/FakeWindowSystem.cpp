/*
 * Keeps raw pointers to live windows and alarms, which their callers own; each removes itself when
 * destroyed, so they must go before the window system does. Time is a plain counter moved by
 * Advance, which runs alarm callbacks directly on the caller's stack.
 */
#include "tests/support/FakeWindowSystem.h"

#include <algorithm>

#include "platform/base/Exception.h"

using namespace platform;

FakeWindowSystem::Window::~Window() {
  auto& all = system_.windows_;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void FakeWindowSystem::Window::SetBounds(int32_t, int32_t, int32_t width, int32_t height) {
  Width = width;
  Height = height - MenuHeight;
  Events.Resized(Width, Height);
}

void FakeWindowSystem::Window::SetMenu(const MenuRequest* menu) {
  Menu = menu != nullptr ? std::make_unique<MenuRequest>(*menu) : nullptr;
}

void FakeWindowSystem::Window::Show() {
  Visible = true;
  Events.Activated();
}

FakeWindowSystem::FakeAlarm::~FakeAlarm() {
  auto& all = system_.alarms_;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void FakeWindowSystem::FakeAlarm::Set(int32_t milliseconds) {
  if (system_.FailAlarmSets) {
    throw Exception("No timer left");
  }
  Sets.push_back(milliseconds);
  Pending = true;
  // Widened before multiplying: 3000 ms is 3,000,000,000 ns, too much for a signed 32-bit integer.
  DueNs = system_.NowNs() + int64_t{milliseconds} * 1'000'000;
}

FakeWindowSystem::FakeWindowSystem() {
  AnswerBox = [](const BoxRequest& box) { return box.Buttons.front().Answer; };
  InstallWindowSystem(this);
}

FakeWindowSystem::~FakeWindowSystem() {
  InstallWindowSystem(nullptr);
}

std::unique_ptr<NativeWindow> FakeWindowSystem::MakeWindow(WindowEvents& events) {
  auto window = std::make_unique<Window>(*this, events);
  windows_.push_back(window.get());
  return window;
}

std::unique_ptr<Alarm> FakeWindowSystem::MakeAlarm(std::function<void()> ring) {
  auto alarm = std::make_unique<FakeAlarm>(*this, std::move(ring));
  alarms_.push_back(alarm.get());
  return alarm;
}

int FakeWindowSystem::ShowBox(const BoxRequest& box) {
  Boxes.push_back(box);
  return AnswerBox(box);
}

void FakeWindowSystem::RunMessageLoop() {
  quit_ = false;
  running_ = true;
  while (!quit_ && LoopBody) {
    LoopBody();
  }
  running_ = false;
}

void FakeWindowSystem::Advance(int64_t ns) {
  const int64_t end = nowNs_ + ns;
  // Searches afresh after each ring, since a callback may set, add or destroy alarms. On equal due
  // times the alarm made first rings first.
  while (true) {
    FakeAlarm* next = nullptr;
    for (FakeAlarm* a : alarms_) {
      if (a->Pending && a->DueNs - RingEarlyNs <= end &&
          (next == nullptr || a->DueNs < next->DueNs)) {
        next = a;
      }
    }
    if (next == nullptr) {
      break;
    }
    // With the clock at 1,000,000,000, Set(10) and RingEarlyNs at 1,000,000, the ring comes at
    // 1,009,000,000. The max keeps the clock from going back when that moment has passed.
    nowNs_ = std::max(nowNs_, next->DueNs - RingEarlyNs);
    // Cleared before the call so that a Set made inside Ring stays in force.
    next->Pending = false;
    next->Ring();
  }
  nowNs_ = end;
}
