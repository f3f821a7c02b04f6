#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/qt/FormWindow.h"
#include "tests/support/BoxDriver.h"
#include "tests/support/GameMenu.h"

using namespace platform;

namespace {

class Boxes : public testing::Test {
 protected:
  TApplication app{"Rondalin"};
};

struct AnswerCase {
  const char* name;
  BoxDriver::Action action;
  int answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class QuestionAnswers : public Boxes, public testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionAnswers, GiveTheButtonsNumber) {
  BoxDriver driver(GetParam().action);
  const int answer = MessageDlg("Czy na pewno?", mtConfirmation, {mbYes, mbNo}, 0);
  EXPECT_EQ(answer, GetParam().answer);
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].title, "Confirm");
  EXPECT_EQ(driver.Boxes()[0].text, "Czy na pewno?");
  EXPECT_TRUE(driver.Boxes()[0].hasIcon);
}

INSTANTIATE_TEST_SUITE_P(
    Confirmation, QuestionAnswers,
    testing::Values(AnswerCase{"EnterAtOnceIsYes", BoxDriver::PressKey(Qt::Key_Return), mrYes},
                    AnswerCase{"SpaceOnFocusedYes", BoxDriver::PressKey(Qt::Key_Space), mrYes},
                    AnswerCase{"YesButton", BoxDriver::ClickButton("&Yes"), mrYes},
                    AnswerCase{"NoButton", BoxDriver::ClickButton("&No"), mrNo},
                    AnswerCase{"YKey", BoxDriver::PressKey(Qt::Key_Y), mrYes},
                    AnswerCase{"NKey", BoxDriver::PressKey(Qt::Key_N), mrNo},
                    AnswerCase{"AltY", BoxDriver::PressKey(Qt::Key_Y, Qt::AltModifier), mrYes},
                    AnswerCase{"AltN", BoxDriver::PressKey(Qt::Key_N, Qt::AltModifier), mrNo},
                    AnswerCase{"EscapeIsNo", BoxDriver::PressKey(Qt::Key_Escape), mrNo},
                    AnswerCase{"ClosedIsCancel", BoxDriver::CloseByWindowSystem(), mrCancel}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(Boxes, QuestionButtonsStandYesThenNo) {
  QStringList texts;
  BoxDriver driver([&](QDialog* box) {
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
      texts << b->text();
    }
    box->done(mrNo);
  });
  MessageDlg("?", mtConfirmation, {mbNo, mbYes}, 0);
  EXPECT_EQ(texts, (QStringList{"&Yes", "&No"}));
}

class MessageCloses : public Boxes, public testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageCloses, ByEveryWayOut) {
  BoxDriver driver(GetParam().action);
  ShowMessage("Koniec gry!");
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].title, "Rondalin");
  EXPECT_EQ(driver.Boxes()[0].text, "Koniec gry!");
  EXPECT_FALSE(driver.Boxes()[0].hasIcon);
}

INSTANTIATE_TEST_SUITE_P(
    Message, MessageCloses,
    testing::Values(AnswerCase{"Enter", BoxDriver::PressKey(Qt::Key_Return), 0},
                    AnswerCase{"Space", BoxDriver::PressKey(Qt::Key_Space), 0},
                    AnswerCase{"Escape", BoxDriver::PressKey(Qt::Key_Escape), 0},
                    AnswerCase{"OkButton", BoxDriver::ClickButton("OK"), 0},
                    AnswerCase{"CloseButton", BoxDriver::CloseByWindowSystem(), 0}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(Boxes, ExceptionBoxShowsTheMessageWithItsStop) {
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  app.ShowException(std::make_exception_ptr(Exception("Zły ruch ę")));
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].text, "Zły ruch ę.");
  EXPECT_EQ(driver.Boxes()[0].title, "Rondalin");
  EXPECT_TRUE(driver.Boxes()[0].hasIcon);
}

// A menu popup open as a box is asked for (a tick's failure while the
// player looks at the menu) has taken the activation from the window; the
// box still belongs to the window, never to the popup, and is answered.
TEST_F(Boxes, ABoxAskedForWithAMenuOpenBelongsToTheWindow) {
  TForm* form = nullptr;
  app.CreateForm(form);
  GameMenu game;
  form->SetMenu(&game.bar);
  form->SetBounds(100, 80, 300, 200);
  form->Show();
  qt::FormWindow* window = qt::FormWindowOf(form->Window());
  ASSERT_TRUE(ProcessUntil([&] { return window->isVisible(); }));
  const QList<QMenu*> menus = window->menuBar()->findChildren<QMenu*>();
  ASSERT_FALSE(menus.isEmpty());
  menus.front()->popup(window->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(ProcessUntil([&] { return QApplication::activePopupWidget() == menus.front(); }));

  QWidget* owner = nullptr;
  BoxDriver driver([&](QDialog* box) {
    owner = box->parentWidget();
    box->done(mrOk);
  });
  ShowMessage("Koniec gry!");
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(owner, window);
  form->SetMenu(nullptr);
}

}  // namespace
