// How a desktop knows the game's windows from the build folder: on X11 by
// the class its menu entry names and on Wayland by the entry's id, and both
// show the game's own icon, however the program was started.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/DesktopNames.h"
#include "tests/e2e/GameTest.h"
#include "tests/e2e/WindowIdentity.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using IdentityTest = GameTest;

// The toolkit names the window class after the command that started the
// program unless told otherwise: through the installed command, a link
// named "rondalin", that would be "rondalin", which the entry does not name.
struct Start {
  const char* name;
  fs::path command;
};

std::vector<Start> Starts(const fs::path& links) {
  const fs::path link = links / "rondalin";
  fs::create_symlink(kRondalinBinary, link);
  return {{"by the program's own name", kRondalinBinary},
          {"through a link named as the installed command", link}};
}

TEST_F(IdentityTest, X11WindowHasTheEntrysClassAndTheGameIcon) {
  const TempDir links("rondalin-links");
  for (const Start& start : Starts(links.Path())) {
    SCOPED_TRACE(start.name);
    GameLaunch launch;
    launch.command = {start.command.string()};
    StartOnSamples(launch);
    const WindowId window = game->MainWindow();
    EXPECT_EQ(WindowClassOf(x, window).windowClass, kWindowClass);
    EXPECT_EQ(IconsMismatch(WindowIconsOf(x, window)), "");
    EXPECT_EQ(x.WindowName(window), "Rondalin") << "the caption changed";
  }
}

TEST(IdentityOnWayland, AppIdIsTheEntrysIdAndTheTitleStays) {
  WaylandSession wayland;
  const TempDir links("rondalin-links");
  for (const Start& start : Starts(links.Path())) {
    SCOPED_TRACE(start.name);
    const ToplevelNames names = WaylandToplevelOf(wayland, {start.command.string()}, kSampleAssets);
    EXPECT_EQ(names.appId, std::string(kAppId)) << names.output;
    EXPECT_EQ(names.title, std::string("Rondalin")) << names.output;
  }
}

}  // namespace
