// The Windows build on a display scaled to 200 % (Wine's LogPixels at 192
// dots per inch, in a prefix of its own): the window is scaled as a whole,
// every game pixel is a sharp 2 x 2 block, and the paddle follows the
// pointer in the game's own pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <iostream>
#include <memory>
#include <string>

#include "tests/e2e/FreshWine.h"
#include "tests/e2e/RunningGame.h"
#include "tests/e2e/ScaledScene.h"
#include "tests/e2e/Scene.h"

namespace {

constexpr int kScale = 2;

class WineScaledTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Room for the window and its position, both doubled.
    wine_ = std::make_unique<FreshWine>(QSize(1600, 1200));
    const FreshWine::Ran scale =
        wine_->Run({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                    "REG_DWORD", "/d", std::to_string(96 * kScale), "/f"});
    scaled_ = scale.code == 0;
    scaleLog_ = scale.output;
  }
  static void TearDownTestSuite() { wine_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(scaled_) << "Wine's scale was not set: " << scaleLog_;
    game_ = std::make_unique<RunningGame>(wine_->x, kSampleAssets);
    ASSERT_TRUE(game_->AwaitScene(pictures_))
        << "the game never showed the sample scene; " << game_->WindowsNow() << game_->Output();
  }
  void TearDown() override {
    if (HasFailure() && game_) {
      std::cerr << "Rondalin's output:\n" << game_->Output() << "\n";
    }
  }

  QSize Field() { return GameField(*game_, kScale); }

  static std::unique_ptr<FreshWine> wine_;
  static bool scaled_;
  static std::string scaleLog_;
  SamplePictures pictures_{kSampleAssets};
  std::unique_ptr<RunningGame> game_;
};

std::unique_ptr<FreshWine> WineScaledTest::wine_;
bool WineScaledTest::scaled_ = false;
std::string WineScaledTest::scaleLog_;

TEST_F(WineScaledTest, FirstFrameIsExactWithEveryPixelASharpBlock) {
  const QSize field = Field();
  // The frame and the menu bar take the scale too: the field keeps about
  // its unscaled size in game pixels.
  EXPECT_NEAR(field.width(), kClientWidth, 8);
  const QImage shot = wine_->x.Screenshot();
  EXPECT_EQ(FrameMismatch(shot, game_->Client().topLeft(), kScale, FirstFrame(field, pictures_)),
            "");
}

TEST_F(WineScaledTest, PaddleFollowsThePointerInTheGamesPixels) {
  EXPECT_EQ(PaddleFollowMismatch(
                *game_, pictures_, Field(), kScale,
                [&] { return Locate(wine_->x.Screenshot(), game_->Client(), pictures_); }),
            "");
}

}  // namespace
