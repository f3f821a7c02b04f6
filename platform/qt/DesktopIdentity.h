#pragma once

#include <QIcon>
#include <QString>

namespace platform::qt {

// The id of the program's menu entry (its file is <id>.desktop). Wayland
// desktops find the entry of a window, and so its icon and its place in
// the dock, by the window's app id, which is this.
QString DesktopEntryId();

// The class of the program's windows on X11 (WM_CLASS), which the menu
// entry names as its StartupWMClass so that X11 desktops group the windows
// with their launcher.
QString X11WindowClass();

// The game's icon: the pictures built into the program, so that a game
// started from its build folder shows it too; or, where the desktop's icon
// theme draws the entry's icon its own way, the theme's drawing.
QIcon GameIcon();

// Gives the program's windows the entry's id, the window class and the
// game's icon. Needs the toolkit started, and must come before its first
// window: the toolkit reads the window class once, when it makes that
// window. The title the program gives its windows and boxes stays theirs.
void TakeDesktopIdentity();

}  // namespace platform::qt
