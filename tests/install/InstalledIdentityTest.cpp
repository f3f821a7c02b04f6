// The installed game as a desktop groups it: started from its menu entry,
// its window on X11 has the class the entry names as StartupWMClass, on
// Wayland the entry's id as its app id, and it shows the game's icon, which
// the desktop finds in the installed icon theme.
#include <gtest/gtest.h>

#include "tests/e2e/GameTest.h"
#include "tests/e2e/WaylandSession.h"
#include "tests/e2e/WindowIdentity.h"
#include "tests/install/DesktopEntry.h"
#include "tests/install/InstalledTree.h"

namespace {

// The install's data folder first, as a desktop that knows the prefix has
// it, so the installed theme's icon is the one the game finds.
std::vector<std::pair<std::string, std::string>> DesktopEnvironment(const InstalledTree& tree) {
  return {{"XDG_DATA_DIRS", tree.UnderPrefix(kDataDir).string() + ":/usr/local/share:/usr/share"}};
}

using InstalledIdentityTest = GameTest;

TEST_F(InstalledIdentityTest, X11WindowHasTheClassTheEntryNamesAndTheGameIcon) {
  const InstalledTree tree = InstalledTree::FromEnvironment();
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  GameLaunch launch;
  launch.command = tree.LaunchCommand(entry);
  launch.environment = DesktopEnvironment(tree);
  game = std::make_unique<RunningGame>(x, tree.Located(entry.Value("Path")), launch);
  ASSERT_TRUE(game->AwaitScene(pictures)) << "the game never showed the sample scene";

  const WindowId window = game->MainWindow();
  EXPECT_EQ(WindowClassOf(x, window).windowClass, entry.Value("StartupWMClass"));
  EXPECT_EQ(IconsMismatch(WindowIconsOf(x, window)), "");
}

TEST(InstalledIdentityOnWayland, AppIdIsTheEntrysId) {
  const InstalledTree tree = InstalledTree::FromEnvironment();
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  WaylandSession wayland;
  const ToplevelNames names =
      WaylandToplevelOf(wayland, tree.LaunchCommand(entry), tree.Located(entry.Value("Path")),
                        DesktopEnvironment(tree));
  // A desktop looks the entry up as <app id>.desktop.
  EXPECT_EQ(names.appId, tree.DesktopEntryFile().stem().string()) << names.output;
  EXPECT_EQ(names.title, std::string("Rondalin")) << names.output;
}

}  // namespace
