#include "platform/forms/WinMain.h"

#include "platform/forms/Application.h"
#include "platform/forms/WindowSystem.h"

namespace platform {

namespace {

// Uninstalls on every way out, so nothing is left pointing at a window
// system the caller is about to destroy.
class Installed {
 public:
  explicit Installed(WindowSystem& windows) { InstallWindowSystem(&windows); }
  ~Installed() { InstallWindowSystem(nullptr); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

}  // namespace

int RunWinMain(WindowSystem& windows, const std::string& title) {
  const Installed installed(windows);
  // Gone before the window system is uninstalled, and with it the forms.
  TApplication application(title);
  return WinMain();
}

}  // namespace platform
