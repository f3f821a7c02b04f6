#pragma once

#include <string>

namespace platform {

class WindowSystem;

// The program's entry point, which the program defines. Its result is the
// process's exit code.
int WinMain();

// What a backend's entry point does once its window system exists: installs
// it, makes the application object with title as the caption of the boxes,
// runs WinMain, then hides and destroys the forms while the window system
// still lives and uninstalls it. Gives WinMain's result.
int RunWinMain(WindowSystem& windows, const std::string& title);

}  // namespace platform
