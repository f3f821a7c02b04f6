#pragma once

#include <vector>

#include "platform/forms/WindowSystem.h"

class QWidget;

namespace platform::qt {

// Shows the box as a small modal dialog and gives its answer: an optional
// icon, the text wrapped at half the screen's width, and the buttons in a
// row, centred on the screen. Each button ends the box with its own answer;
// its key, alone or with Alt, presses it; Escape gives the request's
// EscapeAnswer and the window system's close its CloseAnswer. The box
// belongs to owner (may be null), which gets the keyboard back when the box
// closes. While the box is open it is last on openBoxes.
int ShowBoxDialog(const BoxRequest& box, QWidget* owner, std::vector<QWidget*>& openBoxes);

}  // namespace platform::qt
