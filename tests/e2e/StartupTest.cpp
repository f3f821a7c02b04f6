// Starting and ending the game: the first picture, the pointer, the window
// manager's close button and a folder without pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/GameTest.h"
#include "tests/support/TempDir.h"

namespace {

using StartupTest = GameTest;

TEST_F(StartupTest, ShowsBallAtTopCentreAndPaddleAtBottomCentreOverTheBackground) {
  StartOnSamples();
  EXPECT_EQ(game->Client().width(), kClientWidth);
  ExpectStartScene();
}

// The paddle is drawn where the pointer put it once the game draws again.
// Each run here ends with Stop, or with the box for a missed ball when that
// comes first: either puts the game back at its start.
TEST_F(StartupTest, PaddleFollowsThePointerInsideTheField) {
  StartOnSamples();
  const QSize field = game->Client().size();
  const int paddleW = pictures.paddle.width();
  struct Case {
    const char* name;
    int pointerX;
    int paddleLeft;
  };
  const Case cases[] = {
      {"pointer inside the field", 100, 100},
      {"pointer at the left edge", 0, 0},
      {"pointer too far right: paddle kept inside", field.width() - 31, field.width() - paddleW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->PointAt(QPoint(c.pointerX, field.height() / 2));
    game->KeysToMain({"ctrl+s"});
    const auto paddleSeen =
        AwaitPaddle([&](QPoint p) { return p.x() == c.paddleLeft; }, Patience::kShort);
    EXPECT_TRUE(paddleSeen) << "paddle never drawn with its left edge at " << c.paddleLeft;
    // The run may end by itself meanwhile; either way a box comes.
    game->KeysToMainUnlessABoxShows({"ctrl+z"});
    const std::optional<WindowId> box = game->AwaitBox();
    ASSERT_TRUE(box) << "the run did not end";
    ASSERT_TRUE(game->Answer(*box, {"Return"}));
  }
}

// With the left button held from inside the field, the pointer keeps
// steering outside the window: past the left edge the paddle stops at 0.
TEST_F(StartupTest, PaddleFollowsADragOutOfTheWindow) {
  StartOnSamples();
  const QRect client = game->Client();
  HoldPaddleForFirstLanding(client.size());
  game->KeysToMain({"ctrl+s"});
  game->PointAt(QPoint(client.width() / 2, client.height() / 2));
  x.LeftButton(true);
  x.MovePointer(QPoint(client.left() - 40, client.center().y()));
  const auto paddleSeen = AwaitPaddle([](QPoint p) { return p.x() == 0; }, Patience::kShort);
  x.LeftButton(false);
  EXPECT_TRUE(paddleSeen) << "the paddle did not follow the pointer out of the window";
}

TEST_F(StartupTest, WindowManagerCloseEndsAtOnceWithoutAQuestion) {
  StartOnSamples();
  x.CloseWindow(game->MainWindow());
  bool boxSeen = false;
  PollUntil(Patience::kShort, [&] {
    boxSeen = boxSeen || game->Windows().size() > 1;
    return !game->Running();
  });
  EXPECT_FALSE(boxSeen) << "closing the window asked something";
  EXPECT_EQ(game->WaitExit(), 0);
}

TEST_F(StartupTest, FolderWithoutPicturesSaysSoAndEndsAfterOk) {
  TempDir empty("rondalin-empty");
  game = std::make_unique<RunningGame>(x, empty.Path());
  const std::optional<WindowId> box = game->AwaitBox(Patience::kStartUp);
  ASSERT_TRUE(box) << "no box about the missing pictures";
  // The message box is the only window: the game itself never shows.
  EXPECT_EQ(game->Windows(), std::vector<WindowId>{*box});
  EXPECT_EQ(x.WindowName(*box), "Rondalin");

  ASSERT_TRUE(game->Answer(*box, {"Return"}));
  ExpectEndWithoutAnotherWindow("a window showed after the message");
}

}  // namespace
