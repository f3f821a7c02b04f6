/*
 * Registers a window class for this executable unless one of that name is already there, filling
 * in the icons and the cursor itself.
 */
#include "platform/win32/WindowClass.h"

#include "platform/base/Exception.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class found by name is left as it is: the procedure and style of a later call are ignored,
  // so one name must always go with the same two.
  if (GetClassInfoExW(instance, name, &existing)) {
    return;
  }
  // Fields not set below stay zero. With no background brush Windows erases nothing, so the window
  // has to paint its whole client area.
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.style = style;
  c.lpfnWndProc = procedure;
  c.hInstance = instance;
  // Icon 1 is the one Explorer shows for the executable; the system's
  // application icon when there is none.
  c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (c.hIcon == nullptr) {
    c.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  }
  // LoadIconW gives only the large size, so the small one is loaded at the system's own small-icon
  // measures.
  c.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  c.lpszClassName = name;
  if (RegisterClassExW(&c) == 0) {
    throw Exception("Cannot register the window class " + Narrow(name));
  }
}

}  // namespace platform::win32
