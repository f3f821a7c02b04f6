#pragma once

#include <windows.h>

namespace platform::win32 {

// Registers a window class of this executable the first time it is asked
// for; later calls find it registered. The class shows the executable's
// icon 1 (its resources) when it has one, and the arrow cursor. Throws
// Exception when Windows refuses.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0);

// The object a window of ours stands for, kept in its GWLP_USERDATA.
template <class T>
T* OwnerOf(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace platform::win32
