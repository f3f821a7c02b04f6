#pragma once

#include <windows.h>

#include "platform/forms/WindowSystem.h"

namespace platform::win32 {

// Shows the box as a modal dialog of our own, made from a template in
// memory, and gives its answer. Unlike MessageBoxW it answers Escape and
// the close button as the request says, makes no sound, and wraps its text
// at half the screen's width. The owner (may be null) takes no input while
// it is open.
int ShowBoxDialog(const BoxRequest& box, HWND owner);

}  // namespace platform::win32
