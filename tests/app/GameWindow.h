/*
 * Runs the real game form on Qt and lets tests drive it with keys, pointer and time, then read
 * back both its state and its drawn pixels. A test calls Launch(), or takes its steps apart:
 * pictures first, then Create(), then showing. Form1 and the process's working directory are
 * global, so SetUp and TearDown change and restore them around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <filesystem>

#include "app/VavAdi.h"
#include "platform/forms/Application.h"
#include "platform/qt/FormWindow.h"
#include "tests/support/BoxDriver.h"
#include "tests/support/TempDir.h"

using namespace platform;

// The game's window made the way the program makes it, in a working
// directory of its own holding the sample pictures (or not).
class GameWindow : public testing::Test {
 protected:
  static constexpr TColor BallColour = 0xE12D28;    // the sample ball's body
  static constexpr TColor PaddleColour = 0xE6A014;  // the sample paddle's body
  static constexpr int BallSide = 20;
  static constexpr int PaddleWidth = 90;
  static constexpr int PaddleHeight = 14;

  void SetUp() override {
    // Remembered before the change, for TearDown. The bare file names used by CopySamplePictures
    // then land in the temporary directory.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
  }

  void TearDown() override {
    // The application goes while its working directory is still in place. Form1 is then cleared,
    // so that the next test does not start with this one's pointer.
    app_.reset();
    Form1 = nullptr;
    std::filesystem::current_path(previous_);
  }

  void CopySamplePictures() {
    for (const char* name : {"background.bmp", "ball.bmp", "paddle.bmp"}) {
      std::filesystem::copy_file(std::filesystem::path(RONDALIN_ASSETS) / name, name);
    }
  }

  void Create() {
    // Makes the form without showing it; Form1 is null until this has run, and the accessors below
    // depend on it.
    app_ = std::make_unique<TApplication>("Rondalin");
    app_->CreateForm(Form1);
  }

  // As the message loop does when it starts: show, then the first paint.
  void ShowAndWaitForFirstFrame() {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    // State is read anew on each poll, as the ball gets its place only once the window is active.
    // A failed assertion leaves just this helper, not the test that called it.
    ASSERT_TRUE(ProcessUntil([&] { return BallDrawnAt(Game().BallX, Game().BallY); }));
  }

  void Launch() {
    CopySamplePictures();
    Create();
    ShowAndWaitForFirstFrame();
  }

  const Playfield& Game() const { return Form1->State(); }
  static qt::FormWindow* Window() { return qt::FormWindowOf(Form1->Window()); }
  // The live surface, not a copy: a test that compares before and after has to copy it first.
  const PixelBitmap& Surface() const { return *Window()->Client()->Surface(); }
  TApplication& App() { return *app_; }

  // Looks at one pixel, the ball's middle, since its corners are see-through. A ball at (285, 0)
  // is looked up at (295, 10); a middle outside the surface counts as not drawn.
  bool BallDrawnAt(int x, int y) const {
    const PixelBitmap& s = Surface();
    const int cx = x + BallSide / 2;
    const int cy = y + BallSide / 2;
    return cx >= 0 && cy >= 0 && cx < s.Width() && cy < s.Height() && s.Pixel(cx, cy) == BallColour;
  }

  bool PaddleDrawnAt(int x) const {
    const PixelBitmap& s = Surface();
    const int cx = x + PaddleWidth / 2;
    const int cy = Form1->ClientHeight() - PaddleHeight / 2;
    return cx >= 0 && cx < s.Width() && s.Pixel(cx, cy) == PaddleColour;
  }

  // Integer division rounds down: a client width of 591 puts the ball at 285 and the paddle at
  // 250.
  int CentredBallX() const { return (Form1->ClientWidth() - BallSide) / 2; }
  int CentredPaddleX() const { return (Form1->ClientWidth() - PaddleWidth) / 2; }

  // A real pointer movement over the client area.
  void PointerTo(int x, int y) {
    // The event goes to the top-level window, so the client position is mapped to window
    // coordinates, which also count the menu bar.
    qt::ClientArea* client = Window()->Client();
    QTest::mouseMove(Window()->windowHandle(), client->mapTo(Window(), QPoint(x, y)));
    QCoreApplication::processEvents();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Window(), key, mods);
  }

  // Measures ticks by the ball's height: with DY 5 and n 4 it waits for 20 pixels or more, so
  // extra ticks may pass. The timer must be running, and the ball must not turn back on the way.
  void RunTicks(int n) {
    const int32_t start = Game().BallY;
    const int32_t dy = Game().DY;
    ASSERT_TRUE(ProcessUntil([&] { return std::abs(Game().BallY - start) >= n * std::abs(dy); }));
  }

 private:
  TempDir dir_{"rondalin-window"};
  std::filesystem::path previous_;
  std::unique_ptr<TApplication> app_;
};
