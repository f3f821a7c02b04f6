#pragma once

#include <windows.h>

#include <vector>

#include "platform/forms/WindowSystem.h"

namespace platform::win32 {

// A window's menu bar shown as the request says: one drop-down menu per
// top-level entry, captions with their access keys and, after a tab, their
// shortcut; and the accelerator table that makes the shortcuts act.
// WM_COMMAND carries the request's id of the command chosen.
class MenuBar {
 public:
  // Throws Exception when a command's id does not fit a menu's 16 bits.
  explicit MenuBar(const MenuRequest& menu);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // The bar for SetMenu; the window that shows it destroys it with itself,
  // so Release() hands it over.
  HMENU Release();
  // Null when no command has a shortcut.
  HACCEL Accelerators() const { return accelerators_; }

 private:
  // Appends entries to a drop-down menu; submenus become menus of their own.
  void Fill(HMENU into, const std::vector<MenuEntry>& entries, std::vector<ACCEL>& accelerators);

  HMENU bar_ = nullptr;
  HACCEL accelerators_ = nullptr;
};

}  // namespace platform::win32
