#pragma once

#include <sys/types.h>

#include <QImage>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Paths.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/Scene.h"
#include "tests/e2e/XSession.h"

// Deadlines for things that normally take well under a second; generous so
// a machine busy with builds does not fail a test that is right. A game
// built with the sanitizers does everything several times slower.
namespace Patience {
inline constexpr int kSlowdown = kSanitizedGame ? 3 : 1;
inline constexpr std::chrono::milliseconds kShort{15000 * kSlowdown};
inline constexpr std::chrono::milliseconds kStartUp{30000 * kSlowdown};
}  // namespace Patience

// What a caller may add when starting the game, beyond its folder.
struct GameLaunch {
  // Another command in place of the built binary, e.g. as a desktop launcher
  // would start it; empty for the built binary.
  std::vector<std::string> command;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment;
  // The address space it may use, as `ulimit -v` sets it.
  std::optional<long> addressSpaceKb;
  // The limits on open files, as `ulimit -Sn` and `ulimit -Hn` set them;
  // without a hard one the hard limit stays as it is.
  std::optional<long> openFilesSoft;
  std::optional<long> openFilesHard;
};

// The Rondalin binary running in an X session, seen only from outside: its
// windows, the screen and its exit code.
class RunningGame {
 public:
  RunningGame(XSession& x, const std::filesystem::path& folder, const GameLaunch& launch = {});
  ~RunningGame();

  pid_t Pid() const { return process_->Pid(); }
  XSession& X() { return x_; }

  // The app's visible top-level windows: the main window and any box.
  std::vector<WindowId> Windows();

  // Waits for the main window to show the sample scene and measures where
  // its client area is. False when it never does.
  bool AwaitScene(const SamplePictures& pictures);
  WindowId MainWindow() const { return main_; }
  // The client area in screen coordinates, as the window is now.
  QRect Client();

  // Activates the main window and types `keys` there.
  void KeysToMain(const std::vector<std::string>& keys);
  // The same while a run may end at any moment: when the end-of-run box
  // takes the focus first, the keys are not typed and the answer is false.
  bool KeysToMainUnlessABoxShows(const std::vector<std::string>& keys);
  // Waits for a box: a visible window of the app other than the main one,
  // holding the focus so that keys reach it. A box left without the focus
  // is activated, as a player's click would.
  // Nothing when none comes.
  std::optional<WindowId> AwaitBox(std::chrono::milliseconds timeout = Patience::kShort);
  // Types `keys` into the active box and waits until it has gone.
  bool Answer(WindowId box, const std::vector<std::string>& keys);

  // The pointer at a point of the client area.
  void PointAt(QPoint client);

  std::optional<int> WaitExit(std::chrono::milliseconds timeout = Patience::kShort);
  bool Running() { return process_->Running(); }
  // Resident memory in kB from /proc.
  long ResidentKb() const;
  // What the program wrote to stdout and stderr, for failure messages.
  std::string Log() const;
  // The same without Wine's trace of the modules it loads.
  std::string Output() const;
  // The app's windows as they are now, named, and which window holds the
  // focus, for failure messages: a box that shows without the focus and a
  // key that never opened one look alike from the outcome alone.
  std::string WindowsNow();

 private:
  // Activates the main window and waits until keys typed would reach it, or
  // `giveUp` says to stop waiting; false when neither came in time.
  bool MainHoldsKeyboardSoon(const std::function<bool()>& giveUp);
  // Under Wine: true once the program's own module was loaded (or the
  // process still runs at the deadline), false when it ended before.
  bool AwaitWineStart();
  // Wine's own words in the log on one line, and its exit code.
  std::string WineSaid() const;
  static void NoteWineRetry(const std::string& note);

  XSession& x_;
  std::filesystem::path log_;
  std::unique_ptr<Process> process_;
  WindowId main_ = 0;
  int menuBarHeight_ = 0;
};
