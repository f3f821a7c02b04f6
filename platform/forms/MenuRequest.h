#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/ShortCut.h"

namespace platform {

// A window's menu bar as a window system is asked to show it: finished
// texts and decoded keys, nothing for the backend to work out or call back
// into. Choosing a command, by the menu, its access key or its shortcut,
// is reported through WindowEvents::CommandChosen with the command's id.

enum class MenuEntryKind { Command, Separator, Submenu };

struct MenuEntry {
  MenuEntryKind Kind = MenuEntryKind::Command;
  // UTF-8, with "&" before the access key and "&&" for an "&" shown as
  // itself, as menus mark them. Empty for a separator.
  std::string Caption;
  // A command's id, 1 or more and unique in its request; 0 for the rest.
  int Command = 0;
  // A command's shortcut, acting while the window is active and repeating
  // while held; none for a command without one.
  std::optional<ShortCutKeys> Keys;
  // The shortcut as the menu shows it after the caption ("Ctrl+S"); empty
  // when there is none.
  std::string KeysText;
  // A submenu's entries.
  std::vector<MenuEntry> Items;
};

struct MenuRequest {
  // The menus on the bar, left to right, each of kind Submenu.
  std::vector<MenuEntry> Menus;
};

}  // namespace platform
