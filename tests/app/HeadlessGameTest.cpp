#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/VavAdi.h"
#include "platform/forms/Application.h"
#include "platform/forms/Boxes.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr int64_t kTickNs = 15'625'000;
constexpr TColor BallColour = 0xE12D28;  // the sample ball's body
constexpr int BallSide = 20;

// The game on a window system in memory, in a working directory holding the
// sample pictures: the program needs no toolkit to run.
class HeadlessGame : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"background.bmp", "ball.bmp", "paddle.bmp"}) {
      fs::copy_file(fs::path(RONDALIN_ASSETS) / name, dir_ / name);
    }
    previous_ = fs::current_path();
    fs::current_path(dir_);
    app_.CreateForm(Form1);
  }
  void TearDown() override {
    app_.DestroyForms();
    Form1 = nullptr;
    fs::current_path(previous_);
  }

  FakeWindowSystem::Window& Window() {
    return *static_cast<FakeWindowSystem::Window*>(Form1->Window());
  }

  // Chooses the command of the game's menu with this marked caption, as a
  // window system reports it: by its id in the menu request.
  void Choose(const std::string& caption) {
    ASSERT_NE(Window().Menu, nullptr);
    const std::optional<int> command = Window().CommandCaptioned(caption);
    if (!command) {
      FAIL() << "no command " << caption;
    }
    Window().Events.CommandChosen(*command);
  }

  bool BallDrawnAt(int x, int y) {
    return Form1->ClientPixels().Pixel(x + BallSide / 2, y + BallSide / 2) == BallColour;
  }

  FakeWindowSystem windows_;
  TApplication app_{"Rondalin"};

 private:
  const TempDir scratch_{"rondalin-headless"};
  const fs::path dir_ = scratch_.Path();
  fs::path previous_;
};

TEST_F(HeadlessGame, FirstFrameThenTicksThenAMissEndTheRun) {
  EXPECT_EQ(Window().Caption, "Rondalin");
  ASSERT_NE(Window().Menu, nullptr);
  Form1->Show();
  Window().Events.Paint(Rect(0, 0, Form1->ClientWidth(), Form1->ClientHeight()));
  const int centre = (Form1->ClientWidth() - BallSide) / 2;
  EXPECT_TRUE(BallDrawnAt(centre, 0));

  // Each tick moves the ball 5 pixels each way and shows the whole field.
  Form1->Start1Click(nullptr);
  windows_.Advance(4 * kTickNs + 1'000'000);  // rings round up to whole ms
  EXPECT_EQ(Form1->State().BallY, 20);
  EXPECT_TRUE(BallDrawnAt(centre + 20, 20));
  EXPECT_EQ(Window().Drawn.back(), Rect(0, 0, Form1->ClientWidth(), Form1->ClientHeight()));

  // The paddle far left, the ball comes down right of it: one box, then no
  // more ticks.
  Window().Events.MouseMoved(0, 0, 0);
  windows_.Advance(10'000'000'000);
  ASSERT_EQ(windows_.Boxes.size(), 1u);
  EXPECT_EQ(windows_.Boxes[0].Text, "Koniec gry!");
  EXPECT_EQ(windows_.Boxes[0].Caption, "Rondalin");
  EXPECT_FALSE(Form1->Timer1.Enabled());
  EXPECT_EQ(Form1->State().BallY, 0);
}

TEST_F(HeadlessGame, TheMenusCommandsArriveByTheirIds) {
  Form1->Show();
  Choose("&Start");
  EXPECT_TRUE(Form1->Timer1.Enabled());

  windows_.AnswerBox = [](const BoxRequest&) { return mrNo; };
  Choose("S&top");
  ASSERT_EQ(windows_.Boxes.size(), 1u);
  EXPECT_EQ(windows_.Boxes[0].Text, "Czy na pewno chcesz zatrzymać grę?");
  EXPECT_TRUE(Form1->Timer1.Enabled());

  windows_.AnswerBox = [](const BoxRequest&) { return mrYes; };
  Choose("&Wyjdź");
  ASSERT_EQ(windows_.Boxes.size(), 2u);
  EXPECT_EQ(windows_.Boxes[1].Text, "Czy na pewno chcesz wyjść z programu?");
  EXPECT_TRUE(app_.Terminated());
}

}  // namespace
