// The contract of WindowSystem.h, the same for every backend: the order of
// a window's first events, what reaches the screen after a paint and after
// a drawing outside one, the pointer and the menu as the window system
// reports them, boxes answered while alarms ring, and the message loop's
// end. Each backend runs these with its own driver (ContractDriver).
#include "tests/platform/contract/WindowSystemContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/forms/Boxes.h"
#include "platform/gdi/Raster.h"

using namespace platform;

namespace {

constexpr TColor kBackground = 0x00102030;
constexpr TColor kPainted = 0x00336699;
constexpr TColor kDrawn = 0x00C08040;

// A window's events as they come, with the pixels a form would have: Paint
// fills what it is asked to paint.
class RecordingEvents : public WindowEvents {
 public:
  void Resized(int32_t clientWidth, int32_t clientHeight) override {
    Log.push_back("Resized");
    Sizes.push_back({clientWidth, clientHeight});
    pixels_ = PixelBitmap(clientWidth, clientHeight);
    pixels_.Fill(kBackground);
  }
  void Activated() override { Log.push_back("Activated"); }
  void Paint(const TRect& area) override {
    Log.push_back("Paint");
    Fill(area, kPainted);
  }
  void MouseMoved(TShiftState shift, int x, int y) override { Moves.push_back({shift, x, y}); }
  void CloseRequested() override { Log.push_back("CloseRequested"); }
  void CommandChosen(int command) override { Commands.push_back(command); }
  const PixelBitmap& Pixels() const override { return pixels_; }

  void Fill(const TRect& area, TColor color) { FillArea(pixels_, area, color); }

  int Count(const std::string& what) const {
    return static_cast<int>(std::count(Log.begin(), Log.end(), what));
  }
  // Where what first happened in the log; past the end when it never did.
  size_t First(const std::string& what) const {
    return static_cast<size_t>(std::find(Log.begin(), Log.end(), what) - Log.begin());
  }

  struct Size {
    int32_t Width, Height;
  };
  struct Move {
    TShiftState Shift;
    int X, Y;
  };
  std::vector<std::string> Log;
  std::vector<Size> Sizes;
  std::vector<Move> Moves;
  std::vector<int> Commands;

 private:
  PixelBitmap pixels_;
};

class WindowSystemContract : public testing::Test {
 protected:
  // Runs the message loop until done holds or a generous deadline passes,
  // looking every few milliseconds from an alarm's ring; done's last word.
  bool Pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::unique_ptr<Alarm> look;
    look = windows.MakeAlarm([&] {
      if (done() || std::chrono::steady_clock::now() > deadline) {
        windows.QuitMessageLoop();
      } else {
        look->Set(5);
      }
    });
    look->Set(0);
    windows.RunMessageLoop();
    return done();
  }

  // A window on screen, painted once.
  std::unique_ptr<NativeWindow> ShownWindow() {
    auto window = windows.MakeWindow(events);
    window->SetBounds(40, 40, 240, 180);
    window->SetCaption("Kontrakt");
    window->Show();
    EXPECT_TRUE(Pump([&] { return events.Count("Paint") > 0; })) << "no paint after Show";
    return window;
  }

  std::unique_ptr<ContractDriver> driver = MakeContractDriver();
  WindowSystem& windows = driver->Windows();
  RecordingEvents events;
};

TEST_F(WindowSystemContract, AWindowIsSizedAndActivatedBeforeItsFirstPaint) {
  auto window = windows.MakeWindow(events);
  window->SetBounds(40, 40, 240, 180);
  // The client size follows the bounds at once, before any show; Resized
  // may wait for the show.
  const int32_t width = window->ClientWidth();
  const int32_t height = window->ClientHeight();
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  window->Show();
  ASSERT_TRUE(Pump([&] { return events.Count("Paint") > 0; }));
  EXPECT_LT(events.First("Resized"), events.First("Paint"));
  EXPECT_LT(events.First("Activated"), events.First("Paint"));
  ASSERT_FALSE(events.Sizes.empty());
  EXPECT_EQ(events.Sizes.back().Width, width);
  EXPECT_EQ(events.Sizes.back().Height, height);
  EXPECT_EQ(window->ClientWidth(), width);
  EXPECT_EQ(window->ClientHeight(), height);
}

TEST_F(WindowSystemContract, WhatAPaintDrewIsShownAndADrawingShowsWithoutAPaint) {
  auto window = ShownWindow();
  ASSERT_TRUE(Pump([&] { return driver->Shown(*window, 5, 5) == kPainted; }))
      << std::hex << "shown: " << driver->Shown(*window, 5, 5);
  EXPECT_EQ(driver->Shown(*window, 60, 40), kPainted);

  const int paints = events.Count("Paint");
  const TRect changed{10, 10, 30, 30};
  events.Fill(changed, kDrawn);
  const TRect drawn{0, 0, window->ClientWidth(), window->ClientHeight()};
  window->ShowDrawn(drawn, std::span<const TRect>(&changed, 1));
  ASSERT_TRUE(Pump([&] { return driver->Shown(*window, 15, 15) == kDrawn; }))
      << std::hex << "shown: " << driver->Shown(*window, 15, 15);
  EXPECT_EQ(driver->Shown(*window, 29, 29), kDrawn);
  EXPECT_EQ(driver->Shown(*window, 30, 30), kPainted);
  EXPECT_EQ(events.Count("Paint"), paints) << "ShowDrawn asked for a paint";
}

// Only the low 16 bits of a coordinate count (the form reads them signed),
// so a backend may pass either the whole number or its 16-bit word.
TEST_F(WindowSystemContract, PointerMovesComeInClientPixelsOfSixteenBits) {
  auto window = ShownWindow();
  const struct {
    int x, y;
    bool leftHeld;
  } cases[] = {{10, 20, false}, {150, 90, false}, {-40, 50, true}, {70000, -3, true}};
  for (const auto& c : cases) {
    events.Moves.clear();
    driver->MovePointer(*window, c.x, c.y, c.leftHeld);
    ASSERT_TRUE(Pump([&] { return !events.Moves.empty(); })) << c.x << "," << c.y;
    const RecordingEvents::Move& got = events.Moves.back();
    EXPECT_EQ(static_cast<int16_t>(got.X), static_cast<int16_t>(c.x)) << c.x << "," << c.y;
    EXPECT_EQ(static_cast<int16_t>(got.Y), static_cast<int16_t>(c.y)) << c.x << "," << c.y;
    EXPECT_EQ((got.Shift & ssLeft) != 0, c.leftHeld) << c.x << "," << c.y;
  }
}

TEST_F(WindowSystemContract, CommandsComeBackByTheRequestsIds) {
  auto window = ShownWindow();
  const auto entry = [](MenuEntryKind kind, std::string caption, int command) {
    MenuEntry e;
    e.Kind = kind;
    e.Caption = std::move(caption);
    e.Command = command;
    return e;
  };
  MenuEntry gra = entry(MenuEntryKind::Submenu, "&Gra", 0);
  gra.Items = {entry(MenuEntryKind::Command, "&Start", 7), entry(MenuEntryKind::Separator, "", 0),
               entry(MenuEntryKind::Command, "S&top", 300)};
  MenuRequest menu;
  menu.Menus.push_back(gra);
  window->SetMenu(&menu);
  for (const auto& [caption, id] : {std::pair{"S&top", 300}, std::pair{"&Start", 7}}) {
    events.Commands.clear();
    driver->ChooseCommand(*window, caption);
    ASSERT_TRUE(Pump([&] { return !events.Commands.empty(); })) << caption;
    EXPECT_EQ(events.Commands, std::vector<int>{id}) << caption;
  }
}

// The window stays: the form decides what a close means.
TEST_F(WindowSystemContract, AskingToCloseIsOnlyARequest) {
  auto window = ShownWindow();
  ASSERT_TRUE(Pump([&] { return driver->Shown(*window, 5, 5) == kPainted; }));
  driver->AskToClose(*window);
  ASSERT_TRUE(Pump([&] { return events.Count("CloseRequested") > 0; }));
  EXPECT_EQ(events.Count("CloseRequested"), 1);
  EXPECT_EQ(driver->Shown(*window, 5, 5), kPainted) << "the window went";
}

TEST_F(WindowSystemContract, ABoxGivesTheAnswerOfItsButtonWhileAlarmsRing) {
  auto window = ShownWindow();
  BoxRequest box;
  box.Kind = BoxKind::Question;
  box.Caption = "Pytanie";
  box.Icon = BoxIcon::Question;
  box.Text = "Czy na pewno?";
  box.Buttons = {{"&Tak", 6, 'T'}, {"&Nie", 7, 'N'}, {"&Anuluj", 2, 'A'}};
  box.EscapeAnswer = 2;
  box.CloseAnswer = 2;
  box.Owner = BoxOwner::Window;
  box.OwnerWindow = window.get();
  for (size_t button = 0; button < box.Buttons.size(); ++button) {
    int rings = 0;
    const auto alarm = windows.MakeAlarm([&] { ++rings; });
    alarm->Set(1);
    driver->AnswerNextBox(button, [&] { return rings > 0; });
    EXPECT_EQ(windows.ShowBox(box), box.Buttons[button].Answer) << box.Buttons[button].Text;
    EXPECT_EQ(rings, 1) << box.Buttons[button].Text;
  }
}

// The exception box of a paint that fails while a question is open: it is
// answered first, on top of the question, and the question waits for it.
TEST_F(WindowSystemContract, ABoxAskedForWhileABoxIsOpenStacksOnIt) {
  auto window = ShownWindow();
  BoxRequest question = QuestionBoxRequest("Czy na pewno?", mtConfirmation, {mbYes, mbNo});
  question.Owner = BoxOwner::Window;
  question.OwnerWindow = window.get();
  BoxRequest failure = ExceptionBoxRequest("Kontrakt", "Zły obraz");
  failure.Owner = BoxOwner::OpenBox;

  std::string questionOwner;
  std::string failureOwner;
  int failureAnswer = 0;
  int looks = 0;
  std::unique_ptr<Alarm> alarm;
  alarm = windows.MakeAlarm([&] {
    // A window system may put the box on screen a little after its loop
    // begins (Windows does when the loop first waits).
    questionOwner = driver->OwnerOfInnermostBox(*window);
    if (questionOwner == "no box" && ++looks < 4000) {
      alarm->Set(5);
      return;
    }
    driver->AnswerNextBox(0, [&] {
      failureOwner = driver->OwnerOfInnermostBox(*window);
      return true;
    });
    failureAnswer = windows.ShowBox(failure);
    driver->AnswerNextBox(1, [] { return true; });
  });
  alarm->Set(1);
  driver->AnswerNextBox(1, [&] { return failureAnswer != 0; });
  EXPECT_EQ(windows.ShowBox(question), 7);
  EXPECT_EQ(failureAnswer, 1);
  if (questionOwner.empty()) {
    GTEST_SKIP() << "this window system cannot tell what a box belongs to";
  }
  EXPECT_EQ(questionOwner, "window");
  EXPECT_EQ(failureOwner, "the box under it");
}

TEST_F(WindowSystemContract, QuitMessageLoopEndsTheLoopThatRunsAndNoOther) {
  // None runs: nothing is left over to end the next one early.
  windows.QuitMessageLoop();
  int rings = 0;
  std::unique_ptr<Alarm> alarm;
  alarm = windows.MakeAlarm([&] {
    if (++rings < 3) {
      alarm->Set(1);
    } else {
      windows.QuitMessageLoop();
    }
  });
  alarm->Set(1);
  windows.RunMessageLoop();
  EXPECT_EQ(rings, 3);
}

}  // namespace
