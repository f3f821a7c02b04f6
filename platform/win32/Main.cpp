#include <windows.h>

#include <exception>

#include "platform/forms/Application.h"
#include "platform/forms/WinMain.h"
#include "platform/win32/Text.h"
#include "platform/win32/Title.h"
#include "platform/win32/Win32WindowSystem.h"

// The process's entry point, a WIN32 program with no console: makes the
// window system and the application object, then hands over to the
// program's WinMain. The command line is not read.
int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  const std::string title = platform::win32::ApplicationTitle();
  try {
    platform::win32::Win32WindowSystem windows;
    platform::InstallWindowSystem(&windows);
    platform::TApplication application(title);
    const int result = platform::WinMain();
    // Shutting down: forms are hidden and destroyed while the windows live.
    application.DestroyForms();
    platform::InstallWindowSystem(nullptr);
    return result;
  } catch (const std::exception& e) {
    // Only when the window system itself cannot start.
    MessageBoxW(nullptr, platform::win32::Widen(e.what()).c_str(),
                platform::win32::Widen(title).c_str(), MB_OK | MB_ICONSTOP);
    return 1;
  }
}
