#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QString>

#include "platform/qt/Application.h"
#include "platform/qt/Dialogs.h"
#include "tests/support/BoxDriver.h"

namespace {

class Boxes : public testing::Test {
 protected:
  TApplication app{"/opt/games/RonDALIN.bin.exe"};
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
  EXPECT_EQ(driver.Boxes()[0].title, "Rondalin");  // the title rule on the path above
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

TEST_F(Boxes, ExceptionBoxAddsFullStopByTheRule) {
  const std::vector<std::pair<std::string, QString>> cases = {
      {"Brak pliku", "Brak pliku."},
      {"Koniec.", "Koniec."},
      {"Ojej!", "Ojej!"},
      {"Zły ruch ę", "Zły ruch ę."},
      {"", ""},
      {"(a)", "(a)"},
      {"100%", "100%"},
      {"a/", "a/."},
  };
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  for (const auto& [message, shown] : cases) {
    ShowExceptionBox(message);
  }
  ASSERT_EQ(driver.Boxes().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(driver.Boxes()[i].text, cases[i].second) << cases[i].first;
    EXPECT_EQ(driver.Boxes()[i].title, "Rondalin");
    EXPECT_TRUE(driver.Boxes()[i].hasIcon);
  }
}

TEST(Title, FromExecutablePath) {
  EXPECT_EQ(TitleFromExecutablePath("/usr/games/Rondalin"), "Rondalin");
  EXPECT_EQ(TitleFromExecutablePath("C:\\x/RONDALIN.EXE"), "Rondalin");
  EXPECT_EQ(TitleFromExecutablePath("./rondalin"), "rondalin");
  EXPECT_EQ(TitleFromExecutablePath("/a.b/Gra.v2.exe"), "Gra");
  EXPECT_EQ(TitleFromExecutablePath("/bin/ŻÓŁW"), "Żółw");
  EXPECT_EQ(TitleFromExecutablePath("/bin/.hidden"), "");
}

}  // namespace
