// The real binary against what a hostile user may hand it: window sizes
// past the picture caps, files that are not files, options meant for the
// toolkit, too little memory, too few file descriptors, screens of every
// depth and no display. Each row gives one answer: the game alive in its
// usual window, the one "cannot read" box and exit 0, or one line on
// standard error and a failure exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameTest.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

enum class Answer {
  // The game runs in its usual window, also after the row's action.
  Alive,
  // One box, no game, exit code 0 after Return.
  RefusedOnce,
  // Run without a display: no window, one line on standard error and exit
  // code 1.
  NoDisplay,
  // Run on the row's display, which it cannot use: no window, one line on
  // standard error and exit code 1.
  CannotShow,
  // On a screen of the row's depth: the first frame, in the colours that
  // depth can show, and the game running on.
  PaintedAtDepth,
  // The display goes away under the running game: it ends by itself with
  // a failure code and the toolkit's message, not by a signal.
  DisplayLost,
};

class HostileTest;

struct Row {
  std::string tag;  // the test's name
  // Changes the folder, which starts with the sample pictures.
  std::function<void(const fs::path& folder)> prepare;
  GameLaunch launch;
  // Done once the game shows its window (Alive) or to end the display.
  std::function<void(HostileTest&)> act;
  Answer answer;
  // What the one line on standard error speaks of, when there is one.
  std::string says = "display";
  int screenDepth = XSession::kDefaultDepth;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.tag;
}

// In place of a sample picture.
std::function<void(const fs::path&)> Replace(const std::string& file,
                                             const std::function<void(const fs::path&)>& with) {
  return [file, with](const fs::path& folder) {
    fs::remove(folder / file);
    with(folder / file);
  };
}

std::function<void(const fs::path&)> LinkTo(const std::string& file, const fs::path& target) {
  return Replace(file, [target](const fs::path& path) { fs::create_symlink(target, path); });
}

GameLaunch WithArguments(std::vector<std::string> arguments) {
  GameLaunch launch;
  launch.arguments = std::move(arguments);
  return launch;
}

GameLaunch WithEnvironment(const std::string& name, const std::string& value) {
  GameLaunch launch;
  launch.environment = {{name, value}};
  return launch;
}

GameLaunch WithOpenFiles(long soft, std::optional<long> hard) {
  GameLaunch launch;
  launch.openFilesSoft = soft;
  launch.openFilesHard = hard;
  return launch;
}

// How far a channel read from a screen of this depth may be from the
// colour sent: one step of its narrowest channel, and one for rounding.
int ChannelTolerance(int depth) {
  const int bits = depth / 3;
  return (255 + (1 << bits) - 2) / ((1 << bits) - 1) + 1;
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Empty when the window's picture is the first frame under a menu bar of
// some height, each pixel within `tolerance`; else what came nearest.
std::string FirstFrameMismatch(const QImage& window, const SamplePictures& pictures,
                               int tolerance) {
  std::string nearest = "a window " + std::to_string(window.width()) + " x " +
                        std::to_string(window.height()) + " too small for the field";
  int nearestRows = -1;
  for (int menuBar = 1; menuBar < std::min(window.height(), 80); ++menuBar) {
    const QImage frame = FirstFrame(QSize(window.width(), window.height() - menuBar), pictures);
    int rows = 0;
    for (; rows < frame.height(); ++rows) {
      int px = 0;
      while (px < frame.width() &&
             Near(window.pixel(px, menuBar + rows), frame.pixel(px, rows), tolerance)) {
        ++px;
      }
      if (px < frame.width()) {
        if (rows > nearestRows) {
          nearestRows = rows;
          std::ostringstream seen;
          seen << "under a menu bar of " << menuBar << " rows the field matches down to row "
               << rows << ", where (" << px << ", " << rows << ") is " << std::hex
               << window.pixel(px, menuBar + rows) << " and the frame has "
               << frame.pixel(px, rows);
          nearest = seen.str();
        }
        break;
      }
    }
    if (rows == frame.height()) {
      return "";
    }
  }
  return nearest;
}

// The program draws on the part of the window past the field once it has
// taken in the new size: the erase colour where the field does not reach.
constexpr QRgb EraseColour = 0xFFF0F0F0;

class HostileTest : public GameTest, public testing::WithParamInterface<Row> {
 public:
  HostileTest() : GameTest(XSession::DefaultScreen(), GetParam().screenDepth) {}

  // Grows the window past the caps, waits until the program has painted
  // at that size, and puts the window back to its designed size.
  void ResizeAndBack(QSize size) {
    const WindowId main = game->MainWindow();
    const int menuBar = game->Client().top() - x.WindowRect(main).top();
    x.ResizeWindow(main, size);
    // Filling a 20000 x 20000 window takes the toolkit about 10 s here.
    QSize seenSize;
    QRgb seenPixel = 0;
    const bool painted = PollUntil(std::chrono::minutes(2) * Patience::kSlowdown, [&] {
      const QRect window = x.WindowRect(main);
      // Right of the field, in the client's first rows, where it is on screen.
      const QPoint probe(std::max(window.left(), 0) + 600, window.top() + menuBar + 5);
      seenSize = window.size();
      seenPixel = x.Screenshot().pixel(probe);
      return seenSize == size && seenPixel == EraseColour;
    });
    ASSERT_TRUE(painted) << "the window never showed its new size: last seen " << seenSize.width()
                         << " x " << seenSize.height() << ", pixel 0x" << std::hex << seenPixel
                         << " right of the field";
    ASSERT_TRUE(game->Running()) << "the game ended at " << size.width() << " x " << size.height();
    x.ResizeWindow(main, QSize(591, 442));
  }

  void EndDisplay() { x.EndServer(); }

 protected:
  // The game's window as the program sets it, whatever the command line says.
  void ExpectUsualWindow() {
    ASSERT_TRUE(game->AwaitScene(pictures)) << "the game never showed its scene";
    const WindowId main = game->MainWindow();
    EXPECT_EQ(game->Windows(), std::vector<WindowId>{main});
    EXPECT_EQ(x.WindowName(main), "Rondalin");
    const QRect window = x.WindowRect(main);
    EXPECT_EQ(window, QRect(118, 85, 591, 442));
    const QImage shot = x.Screenshot();
    // The menu reads left to right: "Gra" stands at the left end of its bar.
    int leftInk = window.right();
    int rightInk = window.left();
    for (int py = window.top(); py < game->Client().top(); ++py) {
      for (int px = window.left(); px <= window.right(); ++px) {
        if (qGray(shot.pixel(px, py)) < 80) {
          leftInk = std::min(leftInk, px);
          rightInk = std::max(rightInk, px);
        }
      }
    }
    EXPECT_LT(leftInk - window.left(), 40) << "the menu does not start at the left";
    EXPECT_LT(rightInk - window.left(), window.width() / 2) << "the menu reaches the right";
    int restyled = 0;
    for (int py = window.top(); py <= window.bottom(); ++py) {
      for (int px = window.left(); px <= window.right(); ++px) {
        restyled += shot.pixel(px, py) == 0xFFFF00FF ? 1 : 0;
      }
    }
    EXPECT_EQ(restyled, 0) << "a style sheet from the command line was applied";
  }

  void ExpectOneLineAndFailure(const std::string& log, std::optional<int> exitCode,
                               const std::string& says) {
    EXPECT_EQ(exitCode, 1) << "ended otherwise than by itself with code 1";
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.rfind("Rondalin: cannot show a window: ", 0), 0u) << log;
    EXPECT_NE(log.find(says), std::string::npos) << log;
  }

  // Ends by itself without showing a window, whatever shows first.
  void ExpectNoWindowAndOneLine(const Row& row) {
    bool windowShown = false;
    PollUntil(Patience::kStartUp, [&] {
      windowShown = windowShown || !game->Windows().empty();
      return !game->Running();
    });
    EXPECT_FALSE(windowShown) << "a window showed; " << game->WindowsNow();
    ExpectOneLineAndFailure(game->Log(), game->WaitExit(), row.says);
  }

  void ExpectPaintedAtDepth(const Row& row) {
    const std::optional<WindowId> window =
        PollUntil(Patience::kStartUp, [&]() -> std::optional<WindowId> {
          const std::vector<WindowId> windows = game->Windows();
          return windows.size() == 1 ? std::optional(windows.front()) : std::nullopt;
        });
    ASSERT_TRUE(window) << "no window came; " << game->WindowsNow();
    std::string mismatch;
    const bool painted = PollUntil(Patience::kStartUp, [&] {
      mismatch =
          FirstFrameMismatch(x.WindowShot(*window), pictures, ChannelTolerance(row.screenDepth));
      return mismatch.empty();
    });
    EXPECT_TRUE(painted) << "the window never showed the first frame: " << mismatch;
    EXPECT_TRUE(game->Running());
    EXPECT_EQ(game->Log().find("QPainter"), std::string::npos) << game->Log();
  }

  void RunNoDisplay(const fs::path& folder, const Row& row) {
    TempDir logs("rondalin-nodisplay");
    LaunchOptions options;
    options.argv = {kRondalinBinary};
    options.workDir = folder;
    options.outputFile = logs.Path() / "output";
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                     "QT_QPA_PLATFORM"};
    options.env = row.launch.environment;
    Process process(options);
    const std::optional<int> exitCode = process.WaitExit(Patience::kStartUp);
    std::ifstream in(options.outputFile);
    std::ostringstream log;
    log << in.rdbuf();
    ExpectOneLineAndFailure(log.str(), exitCode, row.says);
  }
};

TEST_P(HostileTest, GivesItsOneAnswer) {
  const Row& row = GetParam();
  if (row.launch.addressSpaceKb && kSanitizedGame) {
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space and ends the process "
                    "on an allocation it cannot serve; the unit tests cover this build";
  }
  TempDir folder("rondalin-hostile");
  for (const char* file : {"background.bmp", "ball.bmp", "paddle.bmp"}) {
    fs::copy_file(fs::path(kSampleAssets) / file, folder.Path() / file);
  }
  if (row.prepare) {
    row.prepare(folder.Path());
    ASSERT_FALSE(HasFatalFailure());
  }
  if (row.answer == Answer::NoDisplay) {
    RunNoDisplay(folder.Path(), row);
    return;
  }
  game = std::make_unique<RunningGame>(x, folder.Path(), row.launch);
  switch (row.answer) {
    case Answer::Alive:
      ExpectUsualWindow();
      if (row.act && !HasFatalFailure()) {
        row.act(*this);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(game->AwaitScene(pictures)) << "no scene after the row's action";
      }
      EXPECT_TRUE(game->Running());
      break;
    case Answer::RefusedOnce:
      ExpectRefusedOnce();
      break;
    case Answer::DisplayLost: {
      ASSERT_TRUE(game->AwaitScene(pictures)) << "the game never showed its scene";
      row.act(*this);
      const std::optional<int> exitCode = game->WaitExit(Patience::kStartUp);
      ASSERT_TRUE(exitCode) << "the game outlived its display";
      EXPECT_NE(*exitCode, 0);
      EXPECT_LT(*exitCode, 128) << "ended by a signal";
      EXPECT_NE(game->Log().find("connection"), std::string::npos) << game->Log();
      break;
    }
    case Answer::CannotShow:
      ExpectNoWindowAndOneLine(row);
      break;
    case Answer::PaintedAtDepth:
      ExpectPaintedAtDepth(row);
      break;
    case Answer::NoDisplay:
      break;
  }
}

std::vector<Row> Rows() {
  const auto resize = [](QSize size) { return [size](HostileTest& t) { t.ResizeAndBack(size); }; };
  GameLaunch littleMemory;
  littleMemory.addressSpaceKb = 700000;  // the game alone needs about 300 MB of it
  return {
      {"WindowWiderThanTheCaps", {}, {}, resize({16385, 50}), Answer::Alive},
      {"WindowPastThePixelCount", {}, {}, resize({8192, 8230}), Answer::Alive},
      {"WindowFarPastBothCaps", {}, {}, resize({20000, 20000}), Answer::Alive},

      {"BackgroundIsAFifo",
       Replace("background.bmp", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }),
       {},
       {},
       Answer::RefusedOnce},
      {"BallLinksToDevZero", LinkTo("ball.bmp", "/dev/zero"), {}, {}, Answer::RefusedOnce},
      {"BackgroundLinksToDevUrandom",
       LinkTo("background.bmp", "/dev/urandom"),
       {},
       {},
       Answer::RefusedOnce},
      {"PaddleLinksToProcCmdline",
       LinkTo("paddle.bmp", "/proc/self/cmdline"),
       {},
       {},
       Answer::RefusedOnce},

      {"PlatformOptionIgnored", {}, WithArguments({"-platform", "offscreen"}), {}, Answer::Alive},
      {"PlatformOptionIgnoredWithPicturesMissing",
       [](const fs::path& folder) { fs::remove(folder / "background.bmp"); },
       WithArguments({"-platform", "offscreen"}),
       {},
       Answer::RefusedOnce},
      {"WindowTitleOptionIgnored", {}, WithArguments({"-qwindowtitle", "X"}), {}, Answer::Alive},
      {"GeometryOptionIgnored",
       {},
       WithArguments({"-geometry", "200x150+600+600"}),
       {},
       Answer::Alive},
      {"ReverseOptionIgnored", {}, WithArguments({"-reverse"}), {}, Answer::Alive},
      {"StyleSheetOptionIgnored",
       [](const fs::path& folder) {
         WriteFile(folder / "style.qss", "* { background: rgb(255, 0, 255); }\n");
       },
       WithArguments({"-stylesheet", "style.qss"}),
       {},
       Answer::Alive},
      {"DisplayOptionIgnored", {}, WithArguments({"-display", ":99"}), {}, Answer::Alive},
      {"PluginFolderOptionIgnored",
       [](const fs::path& folder) { fs::create_directory(folder / "plugins"); },
       WithArguments({"-platformpluginpath", "plugins", "-platform", "planted"}),
       {},
       Answer::Alive},

      {"HugePicturesWithLittleMemory",
       [](const fs::path& folder) {
         for (const char* file : {"background.bmp", "ball.bmp", "paddle.bmp"}) {
           WriteFile(folder / file, bmpwrite::HugeRlePicture());
         }
       },
       littleMemory,
       {},
       Answer::RefusedOnce},

      {"NoDisplayAtAll", {}, {}, {}, Answer::NoDisplay},
      // No server listens there: one that did would use a socket named so.
      {"DisplayWithNoServer",
       [](const fs::path&) { ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X54321")); },
       WithEnvironment("DISPLAY", ":54321"),
       {},
       Answer::NoDisplay},
      {"DisplayGoesAwayWhileRunning",
       {},
       {},
       [](HostileTest& t) { t.EndDisplay(); },
       Answer::DisplayLost},

      // GLib ended the process with a trap when it could not make a
      // descriptor, and with one fewer the toolkit blamed a missing plugin.
      {"FileLimitOf5", {}, WithOpenFiles(5, 5), {}, Answer::CannotShow, "file descriptors"},
      {"FileLimitOf4", {}, WithOpenFiles(4, 4), {}, Answer::CannotShow, "file descriptors"},
      // The hard limit allows more: the game takes them.
      {"SoftFileLimitBelowTheNeedIsRaised", {}, WithOpenFiles(5, std::nullopt), {}, Answer::Alive},

      // The toolkit has no image format for 8 bits a pixel: every window
      // would stay black while the game played on.
      {"ScreenOfDepth8", {}, {}, {}, Answer::CannotShow, "depth 8", 8},
      {"ScreenOfDepth15", {}, {}, {}, Answer::PaintedAtDepth, "", 15},
      {"ScreenOfDepth16", {}, {}, {}, Answer::PaintedAtDepth, "", 16},
      {"ScreenOfDepth30", {}, {}, {}, Answer::PaintedAtDepth, "", 30},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileTest, testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.tag; });

}  // namespace
