#pragma once

namespace platform {

// The program's entry point, which the program defines. A backend's main
// calls it once the window system and the application object exist; its
// result is the process's exit code.
int WinMain();

}  // namespace platform
