#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <string>

#include "platform/win32/BoxDialog.h"
#include "platform/win32/FormWindow.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

// The native owner of what the request says the box belongs to.
HWND OwnerFor(const BoxRequest& box, const std::vector<HWND>& openBoxes) {
  switch (box.Owner) {
    case BoxOwner::Window:
      if (const auto* window = dynamic_cast<const FormWindow*>(box.OwnerWindow)) {
        return window->Handle();
      }
      return nullptr;
    case BoxOwner::OpenBox:
      return openBoxes.empty() ? nullptr : openBoxes.back();
    case BoxOwner::None:
      break;
  }
  return nullptr;
}

// Keeps the handle of the box a call opens on openBoxes while the call
// lasts. MessageBoxW gives no handle, so a hook of the thread notes the
// first dialog window made: both kinds of box make theirs before their loop
// dispatches anything, and the thread makes no other dialog.
class OpenedBox {
 public:
  explicit OpenedBox(std::vector<HWND>& openBoxes) : openBoxes_(openBoxes), outer_(watching_) {
    watching_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, &OpenedBox::Notice, nullptr, GetCurrentThreadId());
  }
  ~OpenedBox() {
    if (hook_ != nullptr) {
      UnhookWindowsHookEx(hook_);
    }
    watching_ = outer_;
    if (made_) {
      openBoxes_.pop_back();
    }
  }
  OpenedBox(const OpenedBox&) = delete;
  OpenedBox& operator=(const OpenedBox&) = delete;

 private:
  static LRESULT CALLBACK Notice(int code, WPARAM wParam, LPARAM lParam) {
    OpenedBox* self = watching_;
    if (code == HCBT_CREATEWND && self != nullptr && !self->made_) {
      HWND made = reinterpret_cast<HWND>(wParam);
      const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
      wchar_t name[16] = {};
      GetClassNameW(made, name, 16);
      if ((create->lpcs->style & WS_CHILD) == 0 && std::wstring(name) == L"#32770") {
        self->made_ = true;
        self->openBoxes_.push_back(made);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  // The innermost box being opened; the thread's only one, as is the loop.
  static inline OpenedBox* watching_ = nullptr;
  std::vector<HWND>& openBoxes_;
  OpenedBox* outer_;
  HHOOK hook_ = nullptr;
  bool made_ = false;
};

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
  HWND owner = OwnerFor(box, openBoxes_);
  const OpenedBox opened(openBoxes_);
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
