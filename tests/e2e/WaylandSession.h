#pragma once

#include <QImage>
#include <QSize>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/support/TempDir.h"

// A Wayland compositor of the test's own: weston, headless, with the pixman
// renderer (without it the headless output has no pixels), on a socket in a
// runtime folder of its own, so sessions never meet. Its screen can be read;
// no input can be sent to it. It stops only the processes it started.
class WaylandSession {
 public:
  static constexpr QSize ScreenSize() { return QSize(1280, 1024); }

  WaylandSession();
  ~WaylandSession();
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  // Starts a program as a client of this compositor, on Qt's wayland
  // platform and with no X display to fall back on, with `env` set on top.
  // Its output goes to `logFile`.
  std::unique_ptr<Process> Launch(std::vector<std::string> argv,
                                  const std::filesystem::path& workDir,
                                  const std::filesystem::path& logFile,
                                  const std::vector<std::pair<std::string, std::string>>& env = {});

  // The whole output; see ScreenPicture.
  QImage Screenshot();

  // What the compositor wrote, for failure messages.
  std::string Log() const;

 private:
  LaunchOptions AsClient(std::vector<std::string> argv) const;

  TempDir runtime_;  // made private to this user, as Wayland wants it
  std::unique_ptr<Process> compositor_;
};
