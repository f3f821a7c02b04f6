// The contract on Win32, run under Wine: input as the messages Windows
// sends a window, boxes answered by a click on their buttons from a timer
// of the box's own loop, and the screen read back from the window's device
// context.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/FormWindow.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32WindowSystem.h"
#include "tests/platform/contract/WindowSystemContract.h"

using namespace platform;

namespace {

// The id of the command item with this caption (as far as the tab before
// its shortcut), in menu or its submenus; 0 for none.
UINT CommandIn(HMENU menu, const std::wstring& caption) {
  for (int at = 0; at < GetMenuItemCount(menu); ++at) {
    if (HMENU sub = GetSubMenu(menu, at)) {
      if (const UINT id = CommandIn(sub, caption)) {
        return id;
      }
      continue;
    }
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(at), text, 128, MF_BYPOSITION);
    const std::wstring item(text);
    if (item.substr(0, item.find(L'\t')) == caption) {
      return GetMenuItemID(menu, at);
    }
  }
  return 0;
}

bool IsBox(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return std::wstring(name) == L"#32770";
}

// The innermost box open: the one a box opened over it has not disabled.
BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && IsWindowEnabled(window) && IsBox(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectButtons(HWND window, LPARAM buttons) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) == L"Button") {
    reinterpret_cast<std::vector<HWND>*>(buttons)->push_back(window);
  }
  return TRUE;
}

class Win32Driver : public ContractDriver {
 public:
  Win32Driver() { driver_ = this; }
  ~Win32Driver() override {
    if (timer_ != 0) {
      KillTimer(nullptr, timer_);
    }
    driver_ = nullptr;
  }

  WindowSystem& Windows() override { return windows_; }

  void MovePointer(NativeWindow& window, int x, int y, bool leftHeld) override {
    SendMessageW(Handle(window), WM_MOUSEMOVE, leftHeld ? MK_LBUTTON : 0, MAKELPARAM(x, y));
  }

  void ChooseCommand(NativeWindow& window, const std::string& caption) override {
    const UINT id = CommandIn(GetMenu(Handle(window)), win32::Widen(caption));
    if (id == 0) {
      throw std::logic_error("no command " + caption + " on the menu bar");
    }
    PostMessageW(Handle(window), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  }

  void AskToClose(NativeWindow& window) override {
    PostMessageW(Handle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  void AnswerNextBox(size_t button, std::function<bool()> ready) override {
    button_ = button;
    ready_ = std::move(ready);
    if (timer_ != 0) {
      KillTimer(nullptr, timer_);
    }
    timer_ = SetTimer(nullptr, 0, 5, &Win32Driver::Look);
  }

  std::string OwnerOfInnermostBox(NativeWindow& window) override {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) {
      return "no box";
    }
    HWND owner = GetWindow(box, GW_OWNER);
    if (owner == nullptr) {
      return "nothing";
    }
    if (owner == Handle(window)) {
      return IsWindowEnabled(owner) ? "window, not disabled" : "window";
    }
    if (IsBox(owner)) {
      return IsWindowEnabled(owner) ? "the box under it, not disabled" : "the box under it";
    }
    return "another window";
  }

  TColor Shown(NativeWindow& window, int x, int y) override {
    HDC dc = GetDC(Handle(window));
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Handle(window), dc);
    if (c == CLR_INVALID) {
      return 0xFFFFFFFF;
    }
    return TColor{GetRValue(c)} << 16 | TColor{GetGValue(c)} << 8 | GetBValue(c);
  }

 private:
  static HWND Handle(NativeWindow& window) {
    return dynamic_cast<win32::FormWindow&>(window).Handle();
  }

  // From the box's own loop: clicks the button once it is time.
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    Win32Driver* self = driver_;
    if (self == nullptr || !self->ready_ || !self->ready_()) {
      return;
    }
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) {
      return;
    }
    std::vector<HWND> buttons;
    EnumChildWindows(box, &CollectButtons, reinterpret_cast<LPARAM>(&buttons));
    if (self->button_ >= buttons.size()) {
      return;
    }
    KillTimer(nullptr, self->timer_);
    self->timer_ = 0;
    self->ready_ = nullptr;
    HWND pressed = buttons[self->button_];
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(pressed), BN_CLICKED),
                 reinterpret_cast<LPARAM>(pressed));
  }

  static inline Win32Driver* driver_ = nullptr;
  win32::Win32WindowSystem windows_;
  UINT_PTR timer_ = 0;
  size_t button_ = 0;
  std::function<bool()> ready_;
};

}  // namespace

std::unique_ptr<ContractDriver> MakeContractDriver() {
  return std::make_unique<Win32Driver>();
}
