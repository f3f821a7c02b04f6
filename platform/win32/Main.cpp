#include <windows.h>

#include <exception>

#include "platform/forms/WinMain.h"
#include "platform/win32/Text.h"
#include "platform/win32/Title.h"
#include "platform/win32/Win32WindowSystem.h"

// The process's entry point, a WIN32 program with no console: makes the
// window system and hands over to the program's WinMain. The command line
// is not read.
int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  const std::string title = platform::win32::ApplicationTitle();
  try {
    // Forms are hidden and destroyed inside, while the windows live.
    platform::win32::Win32WindowSystem windows;
    return platform::RunWinMain(windows, title);
  } catch (const std::exception& e) {
    // Only when the window system itself cannot start.
    MessageBoxW(nullptr, platform::win32::Widen(e.what()).c_str(),
                platform::win32::Widen(title).c_str(), MB_OK | MB_ICONSTOP);
    return 1;
  }
}
