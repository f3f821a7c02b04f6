#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace platform::qt {

// Reads one environment variable; empty when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// Why the toolkit can be sure to find no display, judged from the
// environment alone before it starts: every window system it would try
// needs a display server, and none is named (no DISPLAY for X11, no
// WAYLAND_DISPLAY or WAYLAND_SOCKET for Wayland). Nothing when a display
// might be there, or the platform chosen needs none (QT_QPA_PLATFORM
// offscreen, for one); the toolkit itself finds out the rest.
std::optional<std::string> NoDisplayReason(const EnvironmentLookup& env);

// Makes the toolkit from argc and argv, which must outlive it. When it
// cannot show windows (no display, one that does not answer, a platform
// that cannot be loaded, too few file descriptors free, a screen it cannot
// paint on) the process ends with exit code 1 after one line on standard
// error, instead of the toolkit's abort or a black window. On X11 the window's
// pixels go to the server inside its requests, not through shared memory,
// unless QT_XCB_NO_MITSHM says otherwise. The program's windows name its
// menu entry and carry its icon (DesktopIdentity.h).
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

}  // namespace platform::qt
