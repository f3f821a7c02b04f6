#include "tests/e2e/RunningGame.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/Paths.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/WineSession.h"

namespace {

std::filesystem::path FreshLogPath() {
  static std::atomic<int> count{0};
  return std::filesystem::temp_directory_path() /
         ("rondalin-e2e-" + std::to_string(getpid()) + "-" + std::to_string(count++) + ".log");
}

// First row of the window, from the top, that shows the background: the
// rows above it belong to the menu bar.
std::optional<int> FirstBackgroundRow(const QImage& shot, const QRect& window,
                                      const QSet<QRgb>& background) {
  const int x = window.left() + 2;
  for (int y = window.top(); y <= window.bottom(); ++y) {
    if (background.contains(shot.pixel(x, y))) {
      return y - window.top();
    }
  }
  return std::nullopt;
}

std::vector<std::string> CommandLine(const GameLaunch& launch) {
  std::vector<std::string> argv;
  std::string limits;
  if (launch.addressSpaceKb) {
    limits += "ulimit -v " + std::to_string(*launch.addressSpaceKb) + " && ";
  }
  if (launch.openFilesSoft || launch.openFilesHard) {
    // A limit on open files means what it means to a player at a terminal
    // only without what the test runner left open (ctest's log, for one).
    limits +=
        "for f in /proc/self/fd/*; do n=${f##*/}; "
        "if [ \"$n\" -gt 2 ]; then eval \"exec $n>&-\"; fi; done; ";
  }
  // The soft limit first: a hard one below the soft one is refused.
  if (launch.openFilesSoft) {
    limits += "ulimit -Sn " + std::to_string(*launch.openFilesSoft) + " && ";
  }
  if (launch.openFilesHard) {
    limits += "ulimit -Hn " + std::to_string(*launch.openFilesHard) + " && ";
  }
  if (!limits.empty()) {
    // The shell sets the limits and becomes the game: the pid stays the game's.
    argv = {"bash", "-c", limits + "exec \"$@\"", "bash"};
  }
  if (launch.command.empty()) {
    const std::vector<std::string> game = kUnderWine ? WineSession::Command(kRondalinBinary)
                                                     : std::vector<std::string>{kRondalinBinary};
    argv.insert(argv.end(), game.begin(), game.end());
  } else {
    argv.insert(argv.end(), launch.command.begin(), launch.command.end());
  }
  argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
  return argv;
}

}  // namespace

RunningGame::RunningGame(XSession& x, const std::filesystem::path& folder, const GameLaunch& launch)
    : x_(x),
      log_(FreshLogPath()),
      process_(x.Launch(CommandLine(launch), folder, log_, launch.environment)) {
  if (kUnderWine && launch.command.empty()) {
    for (int attempt = 1; !AwaitWineStart(); ++attempt) {
      const std::string note = std::filesystem::path(kRondalinBinary).filename().string() +
                               ": start " + std::to_string(attempt) +
                               " never reached the program; Wine said: " + WineSaid();
      if (attempt == 3) {
        throw std::runtime_error("the game never started in 3 tries; " + note);
      }
      NoteWineRetry(note);
      process_ = x.Launch(CommandLine(launch), folder, log_, launch.environment);
    }
  }
}

bool RunningGame::AwaitWineStart() {
  // Wine's trace names each module it loads by its whole path, the
  // program's own first: `Loaded L"Z:\\...\\Rondalin.exe" at ...`. A process
  // that ends before that line, or whose imports Wine failed to load,
  // never ran a line of the game.
  const std::string name = "\\" + std::filesystem::path(kRondalinBinary).filename().string() + "\"";
  const auto contains = [](const std::string& text, const std::string& part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
             return std::tolower(a) == std::tolower(b);
           }) != text.end();
  };
  const auto loaded = [&](const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(":trace:loaddll:") != std::string::npos &&
          line.find("Loaded L\"") != std::string::npos && contains(line, name)) {
        return true;
      }
    }
    return false;
  };
  bool reached = false;
  PollUntil(Patience::kStartUp, [&] {
    const std::string log = Log();
    reached = loaded(log) && !contains(log, "err:module:LdrInitializeThunk");
    return reached || !Running();
  });
  return reached || Running();
}

std::string RunningGame::WineSaid() const {
  std::string said = Output();
  std::replace(said.begin(), said.end(), '\n', ' ');
  const std::optional<int> code = process_->WaitExit(std::chrono::milliseconds(0));
  return (said.empty() ? "nothing" : said) + "; wine64 exit code " +
         (code ? std::to_string(*code) : "none");
}

void RunningGame::NoteWineRetry(const std::string& note) {
  std::cerr << "RunningGame: " << note << "; trying again\n";
  if (const char* path = std::getenv("RONDALIN_WINE_RETRY_LOG"); path != nullptr && *path) {
    std::ofstream(path, std::ios::app) << note << "\n";
  }
}

RunningGame::~RunningGame() {
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove(log_, ignored);
}

std::vector<WindowId> RunningGame::Windows() {
  return x_.VisibleWindowsOf(Pid());
}

bool RunningGame::AwaitScene(const SamplePictures& pictures) {
  return PollUntil(Patience::kStartUp, [&] {
    const std::vector<WindowId> windows = Windows();
    if (windows.size() != 1) {
      return false;
    }
    const QRect window = x_.WindowRect(windows.front());
    const QImage shot = x_.Screenshot();
    const std::optional<int> menuBar = FirstBackgroundRow(shot, window, pictures.backgroundColours);
    if (!menuBar) {
      return false;
    }
    const QRect client = window.adjusted(0, *menuBar, 0, 0);
    const SceneView scene = Locate(shot, client, pictures);
    if (!scene.ball || !scene.paddle) {
      return false;
    }
    main_ = windows.front();
    menuBarHeight_ = *menuBar;
    return true;
  });
}

QRect RunningGame::Client() {
  if (main_ == 0) {
    throw std::logic_error("the client area is known once the scene was shown");
  }
  return x_.WindowRect(main_).adjusted(0, menuBarHeight_, 0, 0);
}

namespace {

// The window manager may take a moment to focus a window; past this, it
// declined, and a player would click the window.
constexpr auto kFocusGrace = std::chrono::seconds(1);

}  // namespace

bool RunningGame::MainHoldsKeyboardSoon(const std::function<bool()>& giveUp) {
  x_.Activate(main_);
  auto askedAt = std::chrono::steady_clock::now();
  return PollUntil(Patience::kShort, [&] {
    if (giveUp()) {
      return true;
    }
    if (x_.HoldsKeyboard(main_)) {
      return true;
    }
    if (std::chrono::steady_clock::now() - askedAt > kFocusGrace) {
      x_.RequestActivation(main_);
      askedAt = std::chrono::steady_clock::now();
    }
    return false;
  });
}

void RunningGame::KeysToMain(const std::vector<std::string>& keys) {
  // Keys reach the shortcuts only in the active window.
  if (!MainHoldsKeyboardSoon([] { return false; })) {
    throw std::runtime_error("the main window does not get the keyboard; " + WindowsNow());
  }
  x_.Keys(keys);
}

bool RunningGame::KeysToMainUnlessABoxShows(const std::vector<std::string>& keys) {
  // A box is modal: while it shows, the main window cannot be activated.
  if (AwaitBox(std::chrono::milliseconds(0))) {
    return false;
  }
  std::optional<WindowId> box;
  const bool ready = MainHoldsKeyboardSoon([&] {
    box = AwaitBox(std::chrono::milliseconds(0));
    return box.has_value();
  });
  if (box) {
    return false;
  }
  if (!ready) {
    throw std::runtime_error("neither the main window nor a box gets the keyboard; " +
                             WindowsNow());
  }
  x_.Keys(keys);
  return true;
}

std::optional<WindowId> RunningGame::AwaitBox(std::chrono::milliseconds timeout) {
  // openbox declines to focus a new box under load when a key reached
  // another window just before the box mapped, and then the focus stays
  // where it was: on nothing, another game's window, or this game's main
  // window, which the box has disabled. Under Wine it may also mark the box
  // active while the input focus stays on its own window.
  std::optional<std::chrono::steady_clock::time_point> unfocusedSince;
  return PollUntil(timeout, [&]() -> std::optional<WindowId> {
    const std::optional<WindowId> active = x_.ActiveWindow();
    const std::vector<WindowId> windows = Windows();
    if (active && *active != main_ &&
        std::find(windows.begin(), windows.end(), *active) != windows.end() &&
        x_.FocusedWindow() == active) {
      return active;
    }
    const auto box = std::find_if(windows.begin(), windows.end(), [&](WindowId window) {
      return window != main_ && x_.Managed(window);
    });
    if (box == windows.end()) {
      unfocusedSince.reset();
      return std::nullopt;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!unfocusedSince) {
      unfocusedSince = now;
    } else if (now - *unfocusedSince > kFocusGrace) {
      std::cerr << "RunningGame: box " << *box << " shows without the focus; activating it\n";
      x_.RequestActivation(*box);
      unfocusedSince = now;
    }
    return std::nullopt;
  });
}

bool RunningGame::Answer(WindowId box, const std::vector<std::string>& keys) {
  // The focus may have left the box since it was found (see AwaitBox).
  if (AwaitBox() != box) {
    return false;
  }
  x_.Keys(keys);
  return PollUntil(Patience::kShort, [&] {
    const std::vector<WindowId> windows = Windows();
    return std::find(windows.begin(), windows.end(), box) == windows.end();
  });
}

void RunningGame::PointAt(QPoint client) {
  x_.MovePointer(Client().topLeft() + client);
}

std::optional<int> RunningGame::WaitExit(std::chrono::milliseconds timeout) {
  return process_->WaitExit(timeout);
}

long RunningGame::ResidentKb() const {
  std::ifstream status("/proc/" + std::to_string(process_->Pid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  throw std::runtime_error("no VmRSS for the game's process");
}

std::string RunningGame::Log() const {
  std::ifstream in(log_);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RunningGame::Output() const {
  std::istringstream lines(Log());
  std::string output;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(":trace:loaddll:") == std::string::npos) {
      output += line + '\n';
    }
  }
  return output;
}

std::string RunningGame::WindowsNow() {
  std::ostringstream text;
  text << "the game's windows:";
  const std::vector<WindowId> listed = Windows();
  const std::set<WindowId> game(listed.begin(), listed.end());
  for (const WindowId window : listed) {
    std::string name;
    try {
      name = '"' + x_.WindowName(window) + '"';
    } catch (const std::exception&) {
      // Gone since it was listed; the message must still come through.
      name = "(gone)";
    }
    text << ' ' << window << ' ' << name << (window == main_ ? " (main)" : "");
  }
  const std::optional<WindowId> active = x_.ActiveWindow();
  text << "; active: " << (active ? std::to_string(*active) : "none");
  if (active && !game.contains(*active)) {
    text << " (" << x_.Describe(*active) << ")";
  }
  return text.str();
}
