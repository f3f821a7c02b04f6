// The game on a screen scaled by 2 (Xvfb with QT_SCALE_FACTOR=2): the window
// is scaled as a whole, every game pixel is a sharp 2 x 2 block, and the
// paddle follows the pointer in the game's own pixels.
#include <gtest/gtest.h>

#include "tests/e2e/GameTest.h"
#include "tests/e2e/ScaledScene.h"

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

  QSize Field() { return GameField(*game, kScale); }
};

TEST_F(ScaledScreenTest, FirstFrameIsExactWithEveryPixelASharpBlock) {
  const QSize field = Field();
  EXPECT_EQ(field.width(), 591);
  const Look look = LookNow();
  EXPECT_EQ(FrameMismatch(look.shot, look.client.topLeft(), kScale, FirstFrame(field, pictures)),
            "");
}

TEST_F(ScaledScreenTest, PaddleFollowsThePointerInTheGamesPixels) {
  EXPECT_EQ(PaddleFollowMismatch(*game, pictures, Field(), kScale, [&] { return LookNow().scene; }),
            "");
}

}  // namespace
