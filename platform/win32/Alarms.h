#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/forms/WindowSystem.h"

namespace platform::win32 {

class WindowAlarm;

// Window timers for the form library's alarms: each alarm is a one-shot
// SetTimer on a hidden message-only window, so rings arrive as WM_TIMER in
// whichever message loop runs, a modal box's included.
class Alarms {
 public:
  Alarms();
  ~Alarms();
  Alarms(const Alarms&) = delete;
  Alarms& operator=(const Alarms&) = delete;

  std::unique_ptr<Alarm> Make(std::function<void()> ring);

 private:
  friend class WindowAlarm;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Ring(UINT_PTR id);

  HWND window_ = nullptr;
  UINT_PTR lastId_ = 0;
  std::map<UINT_PTR, WindowAlarm*> alarms_;
};

class WindowAlarm : public Alarm {
 public:
  WindowAlarm(Alarms& owner, UINT_PTR id, std::function<void()> ring);
  ~WindowAlarm() override;

  void Set(int32_t milliseconds) override;
  void Cancel() override;

 private:
  friend class Alarms;
  void Ring();

  Alarms& owner_;
  UINT_PTR id_;
  std::function<void()> ring_;
  // A WM_TIMER already taken from the queue may still arrive after Cancel.
  bool armed_ = false;
};

}  // namespace platform::win32
