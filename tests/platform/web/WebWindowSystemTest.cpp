// The web backend's loops on a page in memory: the order in which what
// happens on the page reaches the program, the boxes' own loops, and what
// reaches the canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Boxes.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Timer.h"
#include "platform/gdi/Canvas.h"
#include "platform/web/WebWindowSystem.h"
#include "tests/platform/web/FakePage.h"

using namespace platform;
using platform::web::PageEvent;
using platform::web::WebWindowSystem;

namespace {

PixelBitmap Filled(int32_t w, int32_t h, TColor c) {
  PixelBitmap b(w, h);
  b.Fill(c);
  return b;
}

// The window system on a page in memory, installed for the test; the
// application object, whose main form ends the loop when it is closed.
class WebLoop : public testing::Test {
 protected:
  WebLoop() { InstallWindowSystem(&windows); }
  ~WebLoop() override { InstallWindowSystem(nullptr); }

  FakePage page;
  WebWindowSystem windows{page};
  TApplication application{"Rondalin"};
};

// A main form with one menu "Gra" holding "Stop", which asks a question,
// and a timer that counts its ticks.
class QuestionForm : public TForm {
 public:
  QuestionForm() {
    menu.Add(&gra);
    gra.Add(&stop);
    stop.OnClick = [this](TObject*) {
      answers.push_back(
          MessageDlg("Czy na pewno chcesz zatrzymać grę?", mtConfirmation, {mbYes, mbNo}, 0));
    };
    SetMenu(&menu);
    SetBounds(0, 0, 100, 80);
    OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
      moves.push_back({shift, x, y});
    };
    timer.SetInterval(1);
    timer.OnTimer = [this](TObject*) { ++ticks; };
  }

  TMainMenu menu;
  TMenuItem gra{"Gra"};
  TMenuItem stop{"Stop", scCtrl | 'Z'};
  TTimer timer;
  std::vector<int> answers;
  struct Move {
    TShiftState shift;
    int x, y;
  };
  std::vector<Move> moves;
  int ticks = 0;
};

constexpr int32_t kWindow = 1;  // the page's id of the first window
constexpr int32_t kStop = 1;    // the command id of the first command
constexpr int32_t kTimerAlarm = 1;

PageEvent Command(int32_t command) {
  return {PageEvent::CommandChosen, kWindow, command};
}
PageEvent Pointer(int32_t x, int32_t y, int32_t held = 0) {
  return {PageEvent::MouseMoved, kWindow, x, y, held};
}
PageEvent Close() {
  return {PageEvent::CloseRequested, kWindow};
}
PageEvent Answer(int32_t box, int32_t answer) {
  return {PageEvent::BoxAnswered, box, answer};
}

TEST_F(WebLoop, AQuestionGivesItsAnswerToItsCallerWhileAlarmsRingAndInputWaitsOut) {
  QuestionForm* form = nullptr;
  application.CreateForm(form);
  form->timer.SetEnabled(true);
  page.Push(Command(kStop));
  page.OnBoxOpened = [&](int32_t box) {
    // While the box is open: a tick is due, the player moves the pointer
    // over the window and presses Ctrl+Z again (both queued before the
    // box took the page), then answers No.
    page.RunOut(kTimerAlarm);
    page.Push(Pointer(10, 10));
    page.Push(Command(kStop));
    page.Push(Answer(box, mrNo));
    // After it: the window takes input again, and is closed.
    page.Push(Pointer(20, 30));
    page.Push(Close());
  };
  application.Run();

  EXPECT_EQ(form->answers, std::vector<int>{mrNo});
  EXPECT_EQ(page.Boxes.size(), 1u) << "the second Ctrl+Z reached the window under the box";
  EXPECT_EQ(form->ticks, 1) << "the tick due under the box did not come";
  ASSERT_EQ(form->moves.size(), 1u) << "a move made under the box reached the window";
  EXPECT_EQ(form->moves[0].x, 20);
  EXPECT_TRUE(page.Queue.empty());
}

// A box opened inside another box's loop (here by a tick) has a loop of
// its own, and each gets its own answer, whatever order they come in.
TEST_F(WebLoop, NestedBoxesEachReturnTheirOwnAnswer) {
  QuestionForm* form = nullptr;
  application.CreateForm(form);
  std::vector<std::string> order;
  form->timer.OnTimer = [&](TObject*) {
    form->timer.SetEnabled(false);
    ShowMessage("Koniec gry!");
    order.push_back("message closed");
  };
  form->stop.OnClick = [&](TObject*) {
    form->answers.push_back(MessageDlg("Czy na pewno?", mtConfirmation, {mbYes, mbNo}, 0));
    order.push_back("question answered");
  };
  form->timer.SetEnabled(true);
  page.Push(Command(kStop));
  page.OnBoxOpened = [&](int32_t box) {
    if (box == 1) {
      page.RunOut(kTimerAlarm);
    } else {
      page.Push(Answer(1, mrYes));  // arrives first, for the outer box
      page.Push(Answer(2, mrOk));
      page.Push(Close());
    }
  };
  application.Run();

  EXPECT_EQ(order, (std::vector<std::string>{"message closed", "question answered"}));
  EXPECT_EQ(form->answers, std::vector<int>{mrYes});
}

TEST_F(WebLoop, RingsOfAnAlarmSetAgainCancelledOrGoneAreDropped) {
  std::vector<char> rang;
  auto again = windows.MakeAlarm([&] { rang.push_back('a'); });
  auto cancelled = windows.MakeAlarm([&] { rang.push_back('c'); });
  auto gone = windows.MakeAlarm([&] { rang.push_back('g'); });
  auto stopper = windows.MakeAlarm([&] { windows.QuitMessageLoop(); });

  again->Set(10);
  page.RunOut(1);  // queued with the first Set's serial
  again->Set(20);  // set again before that ring was taken
  page.RunOut(1);  // the ring of the second Set: the only one of the three
  cancelled->Set(30);
  page.RunOut(2);
  cancelled->Cancel();  // with its ring in the queue
  gone->Set(5);
  page.RunOut(3);
  gone.reset();  // its ring outlives it in the queue
  stopper->Set(0);
  page.RunOut(4);

  windows.RunMessageLoop();
  EXPECT_EQ(rang, std::vector<char>{'a'});
  // Each ring that ran was timed for the page's figures, the stopper's too.
  EXPECT_EQ(page.Rings.size(), 2u);
}

TEST_F(WebLoop, QuitWithNoLoopRunningChangesNothing) {
  std::vector<char> rang;
  auto first = windows.MakeAlarm([&] { rang.push_back('a'); });
  auto last = windows.MakeAlarm([&] {
    rang.push_back('b');
    windows.QuitMessageLoop();
  });
  windows.QuitMessageLoop();  // no loop runs: nothing is left to end the next one early
  first->Set(0);
  page.RunOut(1);
  last->Set(0);
  page.RunOut(2);
  windows.RunMessageLoop();
  EXPECT_EQ(rang, (std::vector<char>{'a', 'b'}));
}

// A form whose paint fills its client area in one colour.
class PaintedForm : public TForm {
 public:
  PaintedForm() {
    SetBounds(0, 0, 3, 2);
    OnPaint = [this](TObject*) {
      ++paints;
      TBitmap red(Filled(1, 1, 0xFF2010));
      Canvas()->StretchDraw(Rect(0, 0, 3, 2), &red);
    };
  }
  int paints = 0;
};

TEST_F(WebLoop, TheWindowAppearsFromTheLoopPaintedWholeThenShowsWhatChanged) {
  PaintedForm* form = nullptr;
  application.CreateForm(form);
  bool activated = false;
  form->OnActivate = [&](TObject*) { activated = true; };
  form->Show();
  EXPECT_TRUE(activated) << "the program is set up when the window is shown";
  EXPECT_FALSE(page.Windows[kWindow].Visible) << "the window appeared before the loop ran";
  // Drawn before the window is on the page: nothing to show yet.
  TBitmap green(Filled(1, 1, 0x00FF00));
  form->Canvas()->StretchDraw(Rect(0, 0, 1, 1), &green);
  EXPECT_TRUE(page.Windows[kWindow].Puts.empty());

  auto after = windows.MakeAlarm([&] {
    // The program draws one pixel after the window appeared.
    TBitmap blue(Filled(1, 1, 0x0000FF));
    form->Canvas()->StretchDraw(Rect(1, 1, 2, 2), &blue);
    windows.QuitMessageLoop();
  });
  after->Set(0);
  page.RunOut(1);
  windows.RunMessageLoop();

  const FakePage::Window& w = page.Windows[kWindow];
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Reveals, 1);
  EXPECT_EQ(form->paints, 1);
  ASSERT_EQ(w.Puts.size(), 2u);
  // The whole client area, painted, in the canvas's byte order.
  const auto& whole = w.Puts[0];
  EXPECT_EQ((std::vector<int32_t>{whole.X, whole.Y, whole.Width, whole.Height}),
            (std::vector<int32_t>{0, 0, 3, 2}));
  for (size_t p = 0; p < 6; ++p) {
    EXPECT_EQ((std::vector<uint8_t>(whole.Rgba.begin() + p * 4, whole.Rgba.begin() + p * 4 + 4)),
              (std::vector<uint8_t>{0xFF, 0x20, 0x10, 0xFF}))
        << "pixel " << p;
  }
  // Then only the pixel that changed.
  const auto& changed = w.Puts[1];
  EXPECT_EQ((std::vector<int32_t>{changed.X, changed.Y, changed.Width, changed.Height}),
            (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(changed.Rgba, (std::vector<uint8_t>{0, 0, 0xFF, 0xFF}));
}

TEST_F(WebLoop, AWindowHiddenBeforeTheLoopRunsNeverAppears) {
  PaintedForm* form = nullptr;
  application.CreateForm(form);
  form->Show();
  form->Hide();
  auto stopper = windows.MakeAlarm([&] { windows.QuitMessageLoop(); });
  stopper->Set(0);
  page.RunOut(1);
  windows.RunMessageLoop();
  EXPECT_FALSE(page.Windows[kWindow].Visible);
  EXPECT_EQ(page.Windows[kWindow].Reveals, 0);
  EXPECT_EQ(form->paints, 0);
}

TEST_F(WebLoop, PointerMovesReachTheFormAsSigned16BitClientPixelsWithWhatIsHeld) {
  QuestionForm* form = nullptr;
  application.CreateForm(form);
  const struct {
    int32_t x, y, held;
    int wantX, wantY;
    TShiftState wantShift;
  } cases[] = {
      {12, 34, 0, 12, 34, 0},
      // Left of and above the canvas while a press holds the pointer.
      {-40, -3, PageEvent::LeftButton, -40, -3, ssLeft},
      {70000, 32768, 0, 4464, -32768, 0},
      {5, 5, PageEvent::ShiftKey | PageEvent::CtrlKey | PageEvent::AltKey, 5, 5,
       ssShift | ssCtrl | ssAlt},
      {5, 5, PageEvent::RightButton | PageEvent::MiddleButton, 5, 5, ssRight | ssMiddle},
  };
  for (const auto& c : cases) {
    page.Push(Pointer(c.x, c.y, c.held));
  }
  page.Push(Command(99));
  page.Push(Close());
  application.Run();
  ASSERT_EQ(form->moves.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form->moves[i].x, cases[i].wantX);
    EXPECT_EQ(form->moves[i].y, cases[i].wantY);
    EXPECT_EQ(form->moves[i].shift, cases[i].wantShift);
  }
  EXPECT_TRUE(form->answers.empty()) << "command 99 is on no menu, yet something ran";
}

}  // namespace
