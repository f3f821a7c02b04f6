// The game on a screen scaled by 2 (Xvfb with QT_SCALE_FACTOR=2): the window
// is scaled as a whole, every game pixel is a sharp 2 x 2 block, and the
// paddle follows the pointer in the game's own pixels.
#include <gtest/gtest.h>

#include "tests/e2e/GameTest.h"

namespace {

constexpr int kScale = 2;

class ScaledScreenTest : public GameTest {
 protected:
  // Room for the window and its position, both doubled.
  ScaledScreenTest() : GameTest(QSize(2560, 1600)) {}

  void SetUp() override {
    GameLaunch scaled;
    scaled.environment = {{"QT_SCALE_FACTOR", std::to_string(kScale)}};
    StartOnSamples(scaled);
  }

  // The field in the game's own pixels.
  QSize Field() {
    const QSize onScreen = game->Client().size();
    EXPECT_EQ(onScreen.width() % kScale, 0);
    EXPECT_EQ(onScreen.height() % kScale, 0);
    return onScreen / kScale;
  }
};

TEST_F(ScaledScreenTest, FirstFrameIsExactWithEveryPixelASharpBlock) {
  const QSize field = Field();
  EXPECT_EQ(field.width(), 591);
  const Look look = LookNow();
  EXPECT_EQ(FrameMismatch(look.shot, look.client.topLeft(), kScale, FirstFrame(field, pictures)),
            "");
}

TEST_F(ScaledScreenTest, PaddleFollowsThePointerInTheGamesPixels) {
  const QSize field = Field();
  game->KeysToMain({"ctrl+s"});
  // The pointer's screen position over the client area is twice the
  // game's own; a game reading screen pixels would put the paddle at 400.
  const int paddleLeft = 200;
  ASSERT_LE(paddleLeft + pictures.paddle.width(), field.width());
  game->PointAt(QPoint(paddleLeft * kScale, field.height()));
  const bool seen = PollUntil(Patience::kShort, [&] {
    const SceneView scene = LookNow().scene;
    return scene.paddle && scene.paddle->left() == paddleLeft * kScale &&
           scene.paddle->width() == pictures.paddle.width() * kScale;
  });
  EXPECT_TRUE(seen) << "paddle never drawn with its left edge at " << paddleLeft << " game pixels";
}

}  // namespace
