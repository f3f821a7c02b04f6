#include "tests/e2e/XSession.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/FileText.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/XwdImage.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kStartTimeout = 30s;
// Generous: a loaded machine that builds in parallel still answers in time.
constexpr auto kToolTimeout = 30s;

std::string Joined(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& a : argv) {
    text += (text.empty() ? "" : " ") + a;
  }
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// The number after `label` in xwininfo's report.
int Field(const std::string& report, const std::string& label) {
  const size_t at = report.find(label);
  if (at == std::string::npos) {
    throw std::runtime_error("xwininfo gave no \"" + label + "\": " + report);
  }
  return std::stoi(report.substr(at + label.size()));
}

}  // namespace

XSession::XSession(QSize screen, int depth) : screen_(screen), dir_("rondalin-x") {
  // The server writes the display it chose to the given descriptor once it
  // accepts connections: no guessed numbers, no races between sessions.
  LaunchOptions server;
  const std::string mode = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                           "x" + std::to_string(depth);
  server.argv = {"Xvfb", "-displayfd", "1", "-screen", "0", mode, "-nolisten", "tcp"};
  server.captureStdout = true;
  server.outputFile = dir_.Path() / "xvfb.log";
  server_ = std::make_unique<Process>(server);
  const std::string number = server_->ReadStdout(
      kStartTimeout, [](const std::string& text) { return text.find('\n') != std::string::npos; });
  if (number.find('\n') == std::string::npos) {
    throw std::runtime_error("Xvfb did not report a display");
  }
  display_ = ":" + Trimmed(number);

  // About one openbox start in ten here fails to open a display that has
  // just come up, though other clients reach it: one that gave up is
  // started again.
  LaunchOptions wm = OnDisplay({"openbox", "--sm-disable"});
  wm.outputFile = dir_.Path() / "openbox.log";
  const bool ready = PollUntil(kStartTimeout, [&] {
    if (!windowManager_ || !windowManager_->Running()) {
      windowManager_ = std::make_unique<Process>(wm);
    }
    return RunCommand(OnDisplay({"wmctrl", "-m"}), kToolTimeout).Ok();
  });
  if (!ready) {
    throw std::runtime_error("openbox did not come up on " + display_ + "; its output:\n" +
                             FileText(dir_.Path() / "openbox.log"));
  }
}

XSession::~XSession() {
  // The window manager first: it is a client of the server.
  windowManager_.reset();
  server_.reset();
}

void XSession::SetEnvironment(const std::string& name, const std::string& value) {
  environment_.emplace_back(name, value);
}

LaunchOptions XSession::OnDisplay(std::vector<std::string> argv) const {
  LaunchOptions options;
  options.argv = std::move(argv);
  // Qt picks a Wayland desktop by itself where it finds one: the programs
  // started from a test run on a Wayland desktop belong on this display all
  // the same.
  options.env = {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}};
  options.env.insert(options.env.end(), environment_.begin(), environment_.end());
  options.unset = {"WAYLAND_DISPLAY"};
  return options;
}

std::unique_ptr<Process> XSession::Launch(
    std::vector<std::string> argv, const std::filesystem::path& workDir,
    const std::filesystem::path& logFile,
    const std::vector<std::pair<std::string, std::string>>& env) {
  LaunchOptions options = OnDisplay(std::move(argv));
  options.workDir = workDir;
  options.outputFile = logFile;
  options.env.insert(options.env.end(), env.begin(), env.end());
  return std::make_unique<Process>(options);
}

void XSession::EndServer() {
  windowManager_.reset();
  server_.reset();
}

CommandResult XSession::TryTool(const std::vector<std::string>& argv) {
  return RunCommand(OnDisplay(argv), kToolTimeout);
}

std::string XSession::Tool(const std::vector<std::string>& argv) {
  CommandResult result = TryTool(argv);
  if (!result.exitCode) {
    throw std::runtime_error("overran its time: " + Joined(argv));
  }
  if (*result.exitCode != 0) {
    throw std::runtime_error("failed with code " + std::to_string(*result.exitCode) + ": " +
                             Joined(argv));
  }
  return result.output;
}

std::vector<WindowId> XSession::VisibleWindowsOf(pid_t pid) {
  // Exit code 1 only says that nothing matched.
  const CommandResult found =
      TryTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
  std::vector<WindowId> windows;
  std::istringstream lines(found.output);
  for (WindowId id = 0; lines >> id;) {
    windows.push_back(id);
  }
  return windows;
}

std::string XSession::WindowName(WindowId window) {
  return Trimmed(Tool({"xdotool", "getwindowname", std::to_string(window)}));
}

std::optional<WindowId> XSession::ActiveWindow() {
  const CommandResult active = TryTool({"xdotool", "getactivewindow"});
  if (!active.Ok()) {
    return std::nullopt;
  }
  return std::stoul(active.output);
}

std::optional<WindowId> XSession::FocusedWindow() {
  // Without -f xdotool reports the client window that holds the focus, not a
  // child of it or the window manager's frame around it.
  const CommandResult focused = TryTool({"xdotool", "getwindowfocus"});
  if (!focused.Ok()) {
    return std::nullopt;
  }
  return std::stoul(focused.output);
}

bool XSession::HoldsKeyboard(WindowId window) {
  return ActiveWindow() == window && FocusedWindow() == window;
}

std::string XSession::Describe(WindowId window) {
  const CommandResult said =
      TryTool({"xprop", "-id", std::to_string(window), "WM_NAME", "WM_CLASS", "_NET_WM_PID",
               "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR", "_NET_WM_USER_TIME", "_NET_WM_STATE"});
  std::string text = said.Ok() ? Trimmed(said.output) : "(gone)";
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

QRect XSession::WindowRect(WindowId window) {
  // xdotool's own geometry adds the frame offset twice under a reparenting
  // window manager; xwininfo's absolute corner is the window's.
  const std::string report = Tool({"xwininfo", "-id", std::to_string(window)});
  return QRect(Field(report, "Absolute upper-left X:"), Field(report, "Absolute upper-left Y:"),
               Field(report, "Width:"), Field(report, "Height:"));
}

int XSession::FrameTop(WindowId window) {
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
  const std::string report = Tool({"xprop", "-id", std::to_string(window), "_NET_FRAME_EXTENTS"});
  const size_t at = report.find('=');
  int left = 0;
  int right = 0;
  int top = 0;
  char comma = 0;
  std::istringstream numbers(at == std::string::npos ? "" : report.substr(at + 1));
  if (!(numbers >> left >> comma >> right >> comma >> top)) {
    throw std::runtime_error("no frame extents for window " + std::to_string(window) + ": " +
                             report);
  }
  return top;
}

QImage XSession::Screenshot() {
  return TimedScreenshot().image;
}

XSession::TimedShot XSession::TimedScreenshot() {
  // xwd reads the screen without holding the server: ImageMagick's import
  // holds it for about 0.1 s a shot, long enough for a game drawing 64
  // frames a second to lose ticks while it is watched.
  // xwd writes a file rather than a pipe: through a pipe its run lasts as
  // long as the reader takes to drain 3 MB, which a sanitized harness does
  // slowly and unevenly, and the time of a shot would be that vague.
  // Now and then xwd ends with code 1 and no word while a window changes
  // size (seen once, in a row that grows the window); a look a moment
  // later is as good, so it looks again until a deadline.
  const std::filesystem::path file = dir_.Path() / "screen.xwd";
  const std::vector<std::string> argv = {"xwd", "-root", "-silent", "-out", file.string()};
  TimedShot timed;
  CommandResult shot;
  PollUntil(std::chrono::seconds(10), [&] {
    timed.begun = std::chrono::steady_clock::now();
    shot = TryTool(argv);
    timed.ended = std::chrono::steady_clock::now();
    return shot.Ok();
  });
  if (!shot.Ok()) {
    throw std::runtime_error((shot.exitCode ? "failed with code " + std::to_string(*shot.exitCode)
                                            : "overran its time") +
                             " for 10 s: " + Joined(argv));
  }
  timed.image = ReadXwd(FileText(file));
  return timed;
}

QImage XSession::WindowShot(WindowId window) {
  return ReadXwd(Tool({"xwd", "-id", std::to_string(window), "-silent"}));
}

void XSession::Activate(WindowId window) {
  Tool({"xdotool", "windowactivate", "--sync", std::to_string(window)});
}

void XSession::RequestActivation(WindowId window) {
  TryTool({"xdotool", "windowactivate", std::to_string(window)});
  // The window manager takes no action for a window it already counts as
  // active, though the focus went elsewhere; X's own focus call mends that.
  TryTool({"xdotool", "windowfocus", std::to_string(window)});
}

bool XSession::Managed(WindowId window) {
  const CommandResult report = TryTool({"xwininfo", "-id", std::to_string(window)});
  return report.Ok() && report.output.find("Override Redirect State: no") != std::string::npos;
}

void XSession::Keys(const std::vector<std::string>& keys) {
  std::vector<std::string> argv = {"xdotool", "key"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  Tool(argv);
}

void XSession::MovePointer(QPoint screen) {
  Tool({"xdotool", "mousemove", std::to_string(screen.x()), std::to_string(screen.y())});
}

void XSession::LeftButton(bool down) {
  Tool({"xdotool", down ? "mousedown" : "mouseup", "1"});
}

void XSession::CloseWindow(WindowId window) {
  Tool({"wmctrl", "-i", "-c", std::to_string(window)});
}

void XSession::ResizeWindow(WindowId window, QSize size) {
  Tool({"xdotool", "windowsize", std::to_string(window), std::to_string(size.width()),
        std::to_string(size.height())});
}
