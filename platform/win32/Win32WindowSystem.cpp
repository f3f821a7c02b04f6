#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include "platform/win32/BoxDialog.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

// A box belongs to the program's active window, or else to the window the
// request names; to none while that one is not on screen (a box during
// start-up), so that it shows on its own.
HWND OwnerFor(const BoxRequest& box) {
  HWND active = GetActiveWindow();
  if (active != nullptr && IsWindowVisible(active)) {
    return active;
  }
  const auto* owner = dynamic_cast<const FormWindow*>(box.Owner);
  if (owner != nullptr && IsWindowVisible(owner->Handle())) {
    return owner->Handle();
  }
  return nullptr;
}

// Shortcuts act for the window that holds the keyboard, through the
// accelerators of its menu bar. They are all virtual keys, which only key
// presses carry: every other message, a tick's among them, goes on at once.
bool TranslateShortcut(MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
    return false;
  }
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  const FormWindow* window = FormWindow::FromHandle(root);
  if (window == nullptr || window->Accelerators() == nullptr) {
    return false;
  }
  return TranslateAcceleratorW(root, window->Accelerators(), &message) != 0;
}

}  // namespace

std::unique_ptr<NativeWindow> Win32WindowSystem::MakeWindow(WindowEvents& events) {
  return std::make_unique<FormWindow>(events);
}

std::unique_ptr<Alarm> Win32WindowSystem::MakeAlarm(std::function<void()> ring) {
  return alarms_.Make(std::move(ring));
}

int Win32WindowSystem::ShowBox(const BoxRequest& box) {
  HWND owner = OwnerFor(box);
  // The exception box is the system's own, as the platform's programs show
  // it: its caption, text, stop icon and one button.
  if (box.Kind == BoxKind::Exception && !box.Buttons.empty()) {
    MessageBoxW(owner, Widen(box.Text).c_str(), Widen(box.Caption).c_str(),
                MB_OK | MB_ICONSTOP | (owner == nullptr ? MB_TASKMODAL : 0));
    return box.Buttons.front().Answer;
  }
  return ShowBoxDialog(box, owner);
}

void Win32WindowSystem::RunMessageLoop() {
  running_ = true;
  MSG message{};
  // 0 is WM_QUIT, -1 a failure of the call itself: both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TranslateShortcut(message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  running_ = false;
}

void Win32WindowSystem::QuitMessageLoop() {
  if (running_) {
    PostQuitMessage(0);
  }
}

}  // namespace platform::win32
