/*
 * Builds a native menu bar and its accelerator table from a request. The constructor makes a
 * drop-down per top-level entry, and Fill works through the items, calling itself for submenus and
 * gathering the shortcuts in one list, from which the table is made last. A menu item and its
 * shortcut share one id. Release() gives up the bar but not the table, which the destructor
 * destroys.
 */
#include "platform/win32/MenuBar.h"

#include <string>

#include "platform/base/Exception.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

HMENU Checked(HMENU menu) {
  if (menu == nullptr) {
    throw Exception("Cannot make a menu");
  }
  return menu;
}

// An accelerator matches only its exact modifiers: Ctrl+S is not
// Ctrl+Shift+S. It acts on key-down and on each auto-repeat.
ACCEL AcceleratorOf(const ShortCutKeys& keys, WORD id) {
  BYTE flags = FVIRTKEY;
  if (keys.Shift) {
    flags |= FSHIFT;
  }
  if (keys.Ctrl) {
    flags |= FCONTROL;
  }
  if (keys.Alt) {
    flags |= FALT;
  }
  // Letters and digits: their virtual-key codes are their ASCII codes.
  return ACCEL{flags, static_cast<WORD>(keys.Key), id};
}

// Refused rather than cut: the cast alone would turn 65537 into 1, the id of another command.
WORD CommandId(int command) {
  if (command < 1 || command > 0xFFFF) {
    throw Exception("A menu command id must be from 1 to 65535");
  }
  return static_cast<WORD>(command);
}

}  // namespace

MenuBar::MenuBar(const MenuRequest& menu) : bar_(Checked(CreateMenu())) {
  std::vector<ACCEL> accelerators;
  // The destructor does not run when the constructor throws, so the bar has to be destroyed here.
  try {
    for (const MenuEntry& entry : menu.Menus) {
      HMENU dropDown = Checked(CreatePopupMenu());
      AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown),
                  Widen(entry.Caption).c_str());
      // Filled after it is attached: once on the bar, it is destroyed with the bar if Fill throws.
      Fill(dropDown, entry.Items, accelerators);
    }
  } catch (...) {
    // Every menu made so far hangs on the bar, and goes with it.
    DestroyMenu(bar_);
    throw;
  }
  if (!accelerators.empty()) {
    accelerators_ =
        CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
  }
}

void MenuBar::Fill(HMENU into, const std::vector<MenuEntry>& entries,
                   std::vector<ACCEL>& accelerators) {
  for (const MenuEntry& entry : entries) {
    switch (entry.Kind) {
      case MenuEntryKind::Separator:
        AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
        break;
      case MenuEntryKind::Submenu: {
        HMENU sub = Checked(CreatePopupMenu());
        AppendMenuW(into, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Widen(entry.Caption).c_str());
        Fill(sub, entry.Items, accelerators);
        break;
      }
      case MenuEntryKind::Command: {
        const WORD id = CommandId(entry.Command);
        // The text after the tab is only shown; what acts is entry.Keys, below.
        const std::string text =
            entry.KeysText.empty() ? entry.Caption : entry.Caption + "\t" + entry.KeysText;
        AppendMenuW(into, MF_STRING, id, Widen(text).c_str());
        if (entry.Keys) {
          accelerators.push_back(AcceleratorOf(*entry.Keys, id));
        }
        break;
      }
    }
  }
}

MenuBar::~MenuBar() {
  if (bar_ != nullptr) {
    DestroyMenu(bar_);
  }
  if (accelerators_ != nullptr) {
    DestroyAcceleratorTable(accelerators_);
  }
}

HMENU MenuBar::Release() {
  HMENU bar = bar_;
  // Keeps the destructor off a bar handed over; a second call returns null.
  bar_ = nullptr;
  return bar;
}

}  // namespace platform::win32
