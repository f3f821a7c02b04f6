#pragma once

#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/support/TempDir.h"

using WindowId = unsigned long;

// A private X server with a window manager, driven with the command-line
// tools a person would script it with (xdotool, wmctrl, xwininfo, xwd).
// Every session picks its own free display, so tests can run side by side;
// it stops only the processes it started.
class XSession {
 public:
  static constexpr QSize DefaultScreen() { return QSize(1024, 768); }
  static constexpr int kDefaultDepth = 24;
  // `depth`: bits a pixel of the screen, as Xvfb offers them (8, 15, 16,
  // 24 or 30).
  explicit XSession(QSize screen = DefaultScreen(), int depth = kDefaultDepth);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  QSize ScreenSize() const { return screen_; }

  // Set for every program and tool started on this display from now on.
  void SetEnvironment(const std::string& name, const std::string& value);

  // Starts a program on this display, with `env` set on top of the
  // display's own. Its output goes to `logFile`.
  std::unique_ptr<Process> Launch(std::vector<std::string> argv,
                                  const std::filesystem::path& workDir,
                                  const std::filesystem::path& logFile,
                                  const std::vector<std::pair<std::string, std::string>>& env = {});

  // Stops the window manager and the server, as when a display goes away
  // under its clients. Nothing on this display works afterwards.
  void EndServer();

  // Runs a tool on this display; throws when it fails or overruns.
  std::string Tool(const std::vector<std::string>& argv);

  std::vector<WindowId> VisibleWindowsOf(pid_t pid);
  std::string WindowName(WindowId window);
  std::optional<WindowId> ActiveWindow();
  // The window that X sends keys to. It can differ from the active one:
  // under Wine, openbox now and then marks a new box active while the
  // input focus stays on openbox's own window, and keys typed then are lost.
  std::optional<WindowId> FocusedWindow();
  // Whether keys typed now reach the window: it is active and has the focus.
  bool HoldsKeyboard(WindowId window);
  // What a window says of itself (name, class, process), for failure
  // messages about windows that are not the game's.
  std::string Describe(WindowId window);
  // The window's own area in screen coordinates, without the frame the
  // window manager adds.
  QRect WindowRect(WindowId window);
  // How many rows the window manager's frame adds above the window: its
  // title bar and top border.
  int FrameTop(WindowId window);

  // The whole screen, read with xwd (see XwdImage.h).
  QImage Screenshot();
  // The same, and when: X gave xwd the pixels between `begun` and `ended`,
  // which span xwd's own run alone, not the reading of its file.
  struct TimedShot {
    QImage image;
    std::chrono::steady_clock::time_point begun;
    std::chrono::steady_clock::time_point ended;
  };
  TimedShot TimedScreenshot();
  // One window's own area as it holds it, at the screen's depth: on a
  // screen of other than 24 bits xwd gives the whole screen in colours
  // that are not the windows'.
  QImage WindowShot(WindowId window);

  void Activate(WindowId window);
  // Asks the window manager to activate the window, and X to give it the
  // focus, and returns at once; whether it worked shows in HoldsKeyboard().
  void RequestActivation(WindowId window);
  // Whether the window manager frames and focuses the window: false for
  // menus and other override-redirect windows, and for one already gone.
  bool Managed(WindowId window);
  // Keys in xdotool's notation ("ctrl+s", "Return"), to whichever window
  // has the focus; the caller makes sure that is the right one.
  void Keys(const std::vector<std::string>& keys);
  void MovePointer(QPoint screen);
  // Presses or lets go of the left mouse button where the pointer is.
  void LeftButton(bool down);
  // Closes the window the way its title bar's close button does.
  void CloseWindow(WindowId window);
  void ResizeWindow(WindowId window, QSize size);

 private:
  // For tools whose failure is an answer (a search that found nothing).
  CommandResult TryTool(const std::vector<std::string>& argv);
  LaunchOptions OnDisplay(std::vector<std::string> argv) const;

  QSize screen_;
  TempDir dir_;
  std::unique_ptr<Process> server_;
  std::string display_;
  std::vector<std::pair<std::string, std::string>> environment_;
  std::unique_ptr<Process> windowManager_;
};
