/*
 * Drives the game's menu through shortcuts and access keys and checks what each command does while
 * the ball is idle, while it flies and while a question is open. Each question is answered by a
 * BoxDriver set up before the key is sent, since the key press returns only after the box has
 * closed. Parameterized suites repeat one test for each way of giving the same answer, and
 * snapshots of the game show what a command left alone.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "tests/app/GameWindow.h"

using namespace platform;

namespace {

class MenuCommands : public GameWindow {
 protected:
  // Starts the ball and lets it fly a few ticks away from the top.
  void StartRunning() {
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Form1->Timer1.Enabled());
    RunTicks(3);
  }

  // The defaulted comparison covers every field, so one check proves that neither positions,
  // directions nor the timer changed.
  struct Snapshot {
    int32_t ballX, ballY, dx, dy, paddleX;
    bool timer;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // Presses Ctrl+Z and answers the one Stop question with action; gives the
  // state as it stood while the question was open.
  Snapshot AskStop(const BoxDriver::Action& action) {
    Snapshot inBox{};
    // The snapshot is taken before the action, which closes the box and lets the command carry on.
    BoxDriver driver([&](QDialog* box) {
      inBox = Take();
      action(box);
    });
    Key(Qt::Key_Z, Qt::ControlModifier);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // one. The check for an empty list then guards the access to the first box.
    EXPECT_EQ(driver.Boxes().size(), 1u);
    if (!driver.Boxes().empty()) {
      EXPECT_EQ(driver.Boxes()[0].text, "Czy na pewno chcesz zatrzymać grę?");
      EXPECT_EQ(driver.Boxes()[0].title, "Confirm");
    }
    return inBox;
  }

  Snapshot Take() const {
    // Filled by position, so the order must follow the fields of Snapshot; swapped numbers would
    // still compile.
    return {Game().BallX, Game().BallY,   Game().DX,
            Game().DY,    Game().PaddleX, Form1->Timer1.Enabled()};
  }
};

TEST_F(MenuCommands, MenuShowsItsItemsWithAccessKeysAndShortcuts) {
  Launch();
  QMenuBar* bar = Window()->menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Gra");
  QMenu* menu = bar->actions()[0]->menu();
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (QAction* a : menu->actions()) {
    items << (a->isSeparator() ? QString("-") : a->text());
    if (!a->isSeparator()) {
      // The shortcut shown after the tab must be the one that acts: for "Ctrl+S" in the text, the
      // action's own shortcut must read "Ctrl+S" too. An item without a shortcut would have both
      // empty.
      EXPECT_EQ(a->text().section('\t', 1), a->shortcut().toString()) << a->text().toStdString();
    }
    EXPECT_TRUE(a->isEnabled());
  }
  EXPECT_EQ(items, (QStringList{"&Start\tCtrl+S", "S&top\tCtrl+Z", "-", "&Wyjdź\tCtrl+X"}));
}

TEST_F(MenuCommands, StartWhileRunningChangesNothing) {
  Launch();
  StartRunning();
  // A second Start must neither stop the ball nor send it back to the top, so its height has to
  // grow from here.
  const int32_t y = Game().BallY;
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Form1->Timer1.Enabled());
  RunTicks(2);
  EXPECT_GT(Game().BallY, y);
}

TEST_F(MenuCommands, StopWhileIdleAsksNothing) {
  Launch();
  // Answers a box that should not come, so that a failure shows in Boxes() instead of blocking the
  // test.
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  const Snapshot before = Take();
  // Held down: the first press and its auto-repeats.
  QTest::simulateEvent(Window(), true, Qt::Key_Z, Qt::ControlModifier, QString(), false);
  // Together with the first press, Stop is asked for six times before the key is let go.
  for (int i = 0; i < 5; ++i) {
    QTest::simulateEvent(Window(), true, Qt::Key_Z, Qt::ControlModifier, QString(), true);
  }
  QTest::simulateEvent(Window(), false, Qt::Key_Z, Qt::ControlModifier, QString(), false);
  ProcessFor(30);
  EXPECT_TRUE(driver.Boxes().empty());
  EXPECT_EQ(Take(), before);
}

// One way to answer a box. The name becomes part of the test's name, so it must be unique in its
// list and made of letters and digits.
struct AnswerCase {
  const char* name;
  BoxDriver::Action action;
};
// GoogleTest finds this by its name and prints the case with it.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

// A fixture of its own ties these tests to their own list of answers.
class StopAnsweredNo : public MenuCommands, public testing::WithParamInterface<AnswerCase> {};

TEST_P(StopAnsweredNo, GoesOnFromTheSamePlace) {
  Launch();
  StartRunning();
  const Snapshot inBox = AskStop(GetParam().action);
  EXPECT_FALSE(inBox.timer);
  // The open question stops the timer, so the state after No must equal the one in the box except
  // for the timer running again.
  Snapshot expected = inBox;
  expected.timer = true;
  EXPECT_EQ(Take(), expected);  // nothing moved while asking
  // The timer's flag alone does not prove movement; the ball must really fly on.
  RunTicks(1);
}

// The last argument names each test after its case, so a failure shows the answer and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Answers, StopAnsweredNo,
                         testing::Values(AnswerCase{"NoButton", BoxDriver::ClickButton("&No")},
                                         AnswerCase{"NKey", BoxDriver::PressKey(Qt::Key_N)},
                                         AnswerCase{"Escape", BoxDriver::PressKey(Qt::Key_Escape)}),
                         [](const auto& info) { return std::string(info.param.name); });

class StopAnsweredYes : public MenuCommands, public testing::WithParamInterface<AnswerCase> {};

TEST_P(StopAnsweredYes, PutsBallAndPaddleBackAtOnce) {
  Launch();
  // Moves the paddle away from the centre, so that its return there can be seen.
  PointerTo(20, 50);
  StartRunning();
  const Snapshot inBox = AskStop(GetParam().action);
  EXPECT_FALSE(Form1->Timer1.Enabled());
  EXPECT_EQ(Game().BallX, CentredBallX());
  EXPECT_EQ(Game().BallY, 0);
  EXPECT_EQ(Game().PaddleX, CentredPaddleX());
  // Only the positions go back; the ball keeps its directions.
  EXPECT_EQ(Game().DX, inBox.dx);
  EXPECT_EQ(Game().DY, inBox.dy);
  // Drawn at once, not at some later tick.
  EXPECT_TRUE(BallDrawnAt(CentredBallX(), 0));
  EXPECT_TRUE(PaddleDrawnAt(CentredPaddleX()));
  // Lets time pass to show that no late tick moves the ball after Stop.
  ProcessFor(50);
  EXPECT_EQ(Game().BallY, 0);
}

// Closing the box without a button counts as Yes for Stop, while the same close keeps the program
// running when it asks about exit. Enter at once picks Yes as well.
INSTANTIATE_TEST_SUITE_P(
    Answers, StopAnsweredYes,
    testing::Values(AnswerCase{"EnterAtOnce", BoxDriver::PressKey(Qt::Key_Return)},
                    AnswerCase{"YesButton", BoxDriver::ClickButton("&Yes")},
                    AnswerCase{"YKey", BoxDriver::PressKey(Qt::Key_Y)},
                    AnswerCase{"ClosedWithoutAnswer", BoxDriver::CloseByWindowSystem()}),
    [](const auto& info) { return std::string(info.param.name); });

class ExitNotConfirmed : public MenuCommands, public testing::WithParamInterface<AnswerCase> {};

// Refusing to exit must not start an idle game: the whole snapshot stays equal, timer included.
TEST_P(ExitNotConfirmed, KeepsIdleGameIdle) {
  Launch();
  BoxDriver driver(GetParam().action);
  const Snapshot before = Take();
  Key(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].text, "Czy na pewno chcesz wyjść z programu?");
  EXPECT_FALSE(App().Terminated());
  EXPECT_EQ(Take(), before);
}

// Here the game was running, so after the refusal the timer must be on and the ball must move
// again.
TEST_P(ExitNotConfirmed, KeepsRunningGameRunning) {
  Launch();
  StartRunning();
  BoxDriver driver(GetParam().action);
  Key(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_FALSE(App().Terminated());
  EXPECT_TRUE(Form1->Timer1.Enabled());
  RunTicks(1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitNotConfirmed,
                         testing::Values(AnswerCase{"NoButton", BoxDriver::ClickButton("&No")},
                                         AnswerCase{"Escape", BoxDriver::PressKey(Qt::Key_Escape)},
                                         AnswerCase{"ClosedWithoutAnswer",
                                                    BoxDriver::CloseByWindowSystem()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuCommands, ExitConfirmedEndsTheProgram) {
  Launch();
  StartRunning();
  // Return alone confirms, as Yes is the default answer here too.
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  Key(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_TRUE(App().Terminated());
  EXPECT_FALSE(Form1->Timer1.Enabled());
}

TEST_F(MenuCommands, ShortcutsMatchOnlyTheirExactKeys) {
  Launch();
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  // Extra, different and absent modifiers, each with S and X. Ctrl+Z's letter would show nothing
  // here, since Stop asks nothing while the ball is idle.
  for (Qt::KeyboardModifiers mods :
       {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier,
        Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
    Key(Qt::Key_S, mods);
    Key(Qt::Key_X, mods);
  }
  ProcessFor(30);
  EXPECT_FALSE(Form1->Timer1.Enabled());
  EXPECT_TRUE(driver.Boxes().empty());
}

TEST_F(MenuCommands, ShortcutsDoNothingWhileABoxIsOpen) {
  Launch();
  StartRunning();
  bool timerStayedOff = true;
  // The keys go to the main window while the Stop question is open. The timer is read before N is
  // pressed, because that answer turns it on again.
  BoxDriver driver([&](QDialog* box) {
    Key(Qt::Key_S, Qt::ControlModifier);  // Start
    Key(Qt::Key_X, Qt::ControlModifier);  // another question
    timerStayedOff = !Form1->Timer1.Enabled();
    BoxDriver::PressKey(Qt::Key_N)(box);
  });
  Key(Qt::Key_Z, Qt::ControlModifier);
  ProcessFor(30);
  // A second box would mean that Ctrl+X got through.
  EXPECT_EQ(driver.Boxes().size(), 1u);
  EXPECT_TRUE(timerStayedOff);
  EXPECT_TRUE(Form1->Timer1.Enabled());
}

TEST_F(MenuCommands, AccessKeysPickTheItems) {
  Launch();
  // Opens the menu with Alt+G, waits for the popup and sends it the item's letter without a
  // modifier. The popup gets the key because it, not the window, is what listens while open.
  auto viaMenu = [&](Qt::Key item) {
    // The menu bar takes Alt+G only once its window is active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Key(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(ProcessUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), item);
  };
  viaMenu(Qt::Key_S);
  EXPECT_TRUE(Form1->Timer1.Enabled());
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  // The access key is the letter marked in the caption, T in "S&top", and not its first letter.
  viaMenu(Qt::Key_T);
  ASSERT_TRUE(driver.WaitForBoxes(1));
  EXPECT_FALSE(Form1->Timer1.Enabled());
  EXPECT_EQ(Game().BallY, 0);
  viaMenu(Qt::Key_W);
  // The driver counts all its boxes, so 2 means the exit question after the Stop question.
  ASSERT_TRUE(driver.WaitForBoxes(2));
  EXPECT_EQ(driver.Boxes()[1].text, "Czy na pewno chcesz wyjść z programu?");
  EXPECT_TRUE(App().Terminated());
}

}  // namespace
