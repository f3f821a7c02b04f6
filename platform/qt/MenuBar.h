#pragma once

#include <QKeySequence>

#include "platform/forms/ShortCut.h"

class QMenuBar;
class QWidget;

namespace platform {
class TMainMenu;
}

namespace platform::qt {

// The key sequence of a shortcut value; empty for keys the menu cannot show.
QKeySequence ToKeySequence(TShortCut shortCut);

// A menu bar showing the menu's items, with access keys given per menu and
// each command's shortcut acting while the window is active.
QMenuBar* BuildMenuBar(const TMainMenu& menu, QWidget* parent);

}  // namespace platform::qt
