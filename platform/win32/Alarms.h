#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/forms/WindowSystem.h"

namespace platform::win32 {

class WindowAlarm;  // one alarm, in Alarms.cpp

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

}  // namespace platform::win32
