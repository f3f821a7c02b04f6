#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/forms/WindowSystem.h"

namespace platform::win32 {

class Win32Alarm;  // one alarm, in Alarm.cpp

// The form library's alarms on window timers: each alarm (Win32Alarm) is a
// one-shot SetTimer on this hidden message-only window, so rings arrive as
// WM_TIMER in whichever message loop runs, a modal box's included.
class Alarms {
 public:
  Alarms();
  ~Alarms();
  Alarms(const Alarms&) = delete;
  Alarms& operator=(const Alarms&) = delete;

  std::unique_ptr<Alarm> Make(std::function<void()> ring);

 private:
  friend class Win32Alarm;
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Ring(UINT_PTR id);

  HWND window_ = nullptr;
  UINT_PTR lastId_ = 0;
  std::map<UINT_PTR, Win32Alarm*> alarms_;
};

}  // namespace platform::win32
