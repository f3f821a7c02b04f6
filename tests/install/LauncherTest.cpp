// The installed game started the way a desktop's menu starts it: in the
// folder the entry's Path names, by the command its Exec names.
#include <gtest/gtest.h>

#include "tests/e2e/GameTest.h"
#include "tests/install/DesktopEntry.h"
#include "tests/install/InstalledTree.h"

namespace {

using LauncherTest = GameTest;

TEST_F(LauncherTest, MenuEntryStartsTheGameOnTheSamplePicturesAndItEndsCleanly) {
  const InstalledTree tree = InstalledTree::FromEnvironment();
  const DesktopEntry entry = DesktopEntry::Read(tree.DesktopEntryFile());
  GameLaunch launch;
  launch.command = tree.LaunchCommand(entry);
  game = std::make_unique<RunningGame>(x, tree.Located(entry.Value("Path")), launch);
  ASSERT_TRUE(game->AwaitScene(pictures)) << "the game never showed the sample scene";
  ExpectStartScene();

  {
    SCOPED_TRACE("a missed ball: the message box is titled by the program's real name");
    const QSize field = game->Client().size();
    game->PointAt(QPoint(PaddleAwayFrom(FirstLandingX(field), field), field.height() / 2));
    game->KeysToMain({"ctrl+s"});
    const std::optional<WindowId> box = game->AwaitBox();
    ASSERT_TRUE(box) << "a missed ball showed no box";
    EXPECT_EQ(x.WindowName(*box), "Rondalin");
    ASSERT_TRUE(game->Answer(*box, {"Return"}));
  }
  {
    SCOPED_TRACE("Ctrl+X, then Enter");
    game->KeysToMain({"ctrl+x"});
    ExpectQuestionAnswered("Return");
    ExpectEndWithoutAnotherWindow("a window showed after the exit question");
  }
}

}  // namespace
