#pragma once

#include <windows.h>

#include <vector>

namespace platform {
class TMainMenu;
class TMenuItem;
}  // namespace platform

namespace platform::win32 {

// A window's menu bar built from the form library's menu: one drop-down
// menu per top-level item, captions with their access keys and, after a
// tab, their shortcut; and the accelerator table that makes the shortcuts
// act. WM_COMMAND carries the command's id, which Command() turns back into
// the item.
class MenuBar {
 public:
  explicit MenuBar(const TMainMenu& menu);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // The bar for SetMenu; the window that shows it destroys it with itself,
  // so Release() hands it over.
  HMENU Release();
  // Null when no item has a shortcut.
  HACCEL Accelerators() const { return accelerators_; }

  // The item of a command id, or null for ids that are not ours.
  TMenuItem* Command(WORD id) const;

 private:
  // Appends items to a drop-down menu; items holding items become submenus.
  void Fill(HMENU into, const std::vector<TMenuItem*>& items, std::vector<ACCEL>& accelerators);

  HMENU bar_ = nullptr;
  HACCEL accelerators_ = nullptr;
  std::vector<TMenuItem*> commands_;  // id 1 is commands_[0]
};

}  // namespace platform::win32
