#pragma once

#include <QKeySequence>

#include "platform/ShortCut.h"

class QMenuBar;
class QWidget;
class TMainMenu;

// The key sequence of a shortcut value; empty for keys the menu cannot show.
QKeySequence ToKeySequence(TShortCut shortCut);

// A menu bar showing the menu's items, with access keys given per menu and
// each command's shortcut acting while the window is active.
QMenuBar* BuildMenuBar(const TMainMenu& menu, QWidget* parent);
