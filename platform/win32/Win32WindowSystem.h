#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/forms/WindowSystem.h"
#include "platform/win32/Alarm.h"

namespace platform::win32 {

// The form library on plain Win32: windows of a registered class, menus and
// accelerators, window timers, dialogs and the thread's message loop.
class Win32WindowSystem : public WindowSystem {
 public:
  std::unique_ptr<NativeWindow> MakeWindow(WindowEvents& events) override;
  std::unique_ptr<Alarm> MakeAlarm(std::function<void()> ring) override;
  int ShowBox(const BoxRequest& box) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;

 private:
  Alarms alarms_;
  bool running_ = false;
  // The boxes ShowBox is showing, innermost last: the owners of the boxes
  // asked for while they are open.
  std::vector<HWND> openBoxes_;
};

}  // namespace platform::win32
