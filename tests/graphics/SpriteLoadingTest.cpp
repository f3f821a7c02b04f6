/*
 * Checks the loading and releasing of the three sprite pictures, using real bitmap files written
 * to a temporary folder. Loading finds them by relative name, so the fixture makes that folder the
 * working directory for each test. It is not handed the application it ends on failure, so each
 * test creates one first. Results are read from the picture sizes, the transparency settings, the
 * recorded message boxes and the application's terminated state.
 */
#include "graphics/SpriteLoading.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms/Application.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

using namespace platform;

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bmp(int32_t width, int32_t height) {
  bmpwrite::Image img;
  img.width = width;
  img.height = height;
  // One non-white colour is enough, since the tests tell pictures apart by size. The cast widens
  // the product before it is computed.
  img.pixels.assign(static_cast<size_t>(width) * height, 0x336699);
  return bmpwrite::Write(img);
}

struct Size {
  int32_t width;
  int32_t height;
  friend bool operator==(const Size&, const Size&) = default;
};

Size SizeOf(const TPicture& picture) {
  return {picture.Width(), picture.Height()};
}

// The three pictures read from a scratch working directory, on a window
// system in memory that records the boxes shown.
class SpriteLoading : public testing::Test {
 protected:
  void SetUp() override { fs::current_path(scratch_.Path()); }
  void TearDown() override { fs::current_path(home_); }

  // Taken during construction, before the set-up changes directory. The tear-down returns here
  // before the members are destroyed, so the scratch folder is no longer the working directory
  // when it goes.
  const fs::path home_ = fs::current_path();
  const TempDir scratch_{"rondalin-sprites"};
  FakeWindowSystem windows_;
  Sprites sprites_;
};

TEST_F(SpriteLoading, ReadsAllThreeAndMakesBallAndPaddleSeeThroughInWhite) {
  WriteFile("background.bmp", Bmp(8, 6));
  WriteFile("ball.bmp", Bmp(3, 3));
  WriteFile("paddle.bmp", Bmp(5, 2));
  TApplication app("Rondalin");
  LoadSprites(sprites_);
  // The three sizes differ, so a file loaded into the wrong picture would be noticed.
  EXPECT_EQ(SizeOf(*sprites_.Background), (Size{8, 6}));
  EXPECT_EQ(SizeOf(*sprites_.Ball), (Size{3, 3}));
  EXPECT_EQ(SizeOf(*sprites_.Paddle), (Size{5, 2}));
  for (TPicture* picture : {sprites_.Ball.get(), sprites_.Paddle.get()}) {
    EXPECT_TRUE(picture->Bitmap()->Transparent);
    EXPECT_EQ(picture->Bitmap()->TransparentColor, clWhite);
  }
  EXPECT_FALSE(sprites_.Background->Bitmap()->Transparent);
  EXPECT_TRUE(windows_.Boxes.empty());
  EXPECT_FALSE(app.Terminated());
}

// Each file in turn missing or broken while the others are good: the one
// message once, the application asked to end, the files after the failed one
// never read, and ball and paddle see-through all the same (0 x 0 when not read).
TEST_F(SpriteLoading, TheFirstFailureIsToldOnceEndsTheProgramAndStopsTheReading) {
  // Begins with the bitmap signature but stops after five bytes, far short of a header, so the
  // file is found and opened but cannot be decoded.
  const std::vector<uint8_t> broken = {'B', 'M', 1, 2, 3};
  const struct {
    const char* failing;
    Size background, ball, paddle;
  } cases[] = {
      {"background.bmp", {0, 0}, {0, 0}, {0, 0}},
      {"ball.bmp", {8, 6}, {0, 0}, {0, 0}},
      {"paddle.bmp", {8, 6}, {3, 3}, {0, 0}},
  };
  for (const bool missing : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.failing) + (missing ? " missing" : " broken"));
      // All three are written again on each pass because the previous pass removed or damaged one
      // of them.
      WriteFile("background.bmp", Bmp(8, 6));
      WriteFile("ball.bmp", Bmp(3, 3));
      WriteFile("paddle.bmp", Bmp(5, 2));
      if (missing) {
        fs::remove(c.failing);
      } else {
        WriteFile(c.failing, broken);
      }
      windows_.Boxes.clear();
      // A new application for each case, so a termination requested by an earlier case cannot
      // satisfy the check below.
      TApplication app("Rondalin");
      Sprites sprites;
      LoadSprites(sprites);

      // Stops here on a wrong count, as the next line reads the first box.
      ASSERT_EQ(windows_.Boxes.size(), 1u);
      EXPECT_EQ(windows_.Boxes[0].Text, "Nie mogę załadować plików!");
      EXPECT_TRUE(app.Terminated());
      // Even pictures that were not read must exist as objects. When the ball fails, for example,
      // the background is 8 x 6 and the other two are present at 0 x 0.
      ASSERT_TRUE(sprites.Background && sprites.Ball && sprites.Paddle);
      EXPECT_EQ(SizeOf(*sprites.Background), c.background);
      EXPECT_EQ(SizeOf(*sprites.Ball), c.ball);
      EXPECT_EQ(SizeOf(*sprites.Paddle), c.paddle);
      for (TPicture* picture : {sprites.Ball.get(), sprites.Paddle.get()}) {
        EXPECT_TRUE(picture->Bitmap()->Transparent);
        EXPECT_EQ(picture->Bitmap()->TransparentColor, clWhite);
      }
    }
  }
}

TEST_F(SpriteLoading, ReleaseFreesAllThree) {
  TApplication app("Rondalin");
  LoadSprites(sprites_);  // nothing to read: three empty pictures
  // Makes sure there is something to release; otherwise the checks after the release would hold
  // for pointers that had been null all along.
  ASSERT_TRUE(sprites_.Background && sprites_.Ball && sprites_.Paddle);
  ReleaseSprites(sprites_);
  EXPECT_FALSE(sprites_.Background);
  EXPECT_FALSE(sprites_.Ball);
  EXPECT_FALSE(sprites_.Paddle);
}

}  // namespace
