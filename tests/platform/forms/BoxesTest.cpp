#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Boxes.h"
#include "platform/forms/Dialogs.h"
#include "tests/support/FakeWindowSystem.h"

using namespace platform;

namespace {

struct ShownButton {
  std::string text;
  int answer;
  char key;
  friend bool operator==(const ShownButton&, const ShownButton&) = default;
};

std::vector<ShownButton> ButtonsOf(const BoxRequest& box) {
  std::vector<ShownButton> shown;
  for (const BoxButton& b : box.Buttons) {
    shown.push_back({b.Text, b.Answer, b.Key});
  }
  return shown;
}

void PrintTo(const ShownButton& b, std::ostream* os) {
  *os << b.text << "=" << b.answer;
}

TEST(QuestionBox, ButtonsStandYesThenNoWhateverTheOrderAsked) {
  const struct {
    TMsgDlgButtons asked;
    std::vector<ShownButton> shown;
    int escape;
  } cases[] = {
      {{mbYes, mbNo}, {{"&Yes", mrYes, 'Y'}, {"&No", mrNo, 'N'}}, mrNo},
      {{mbNo, mbYes}, {{"&Yes", mrYes, 'Y'}, {"&No", mrNo, 'N'}}, mrNo},
      {{mbYes}, {{"&Yes", mrYes, 'Y'}}, mrYes},
      {{}, {{"OK", mrOk, 0}}, mrOk},
  };
  for (const auto& c : cases) {
    const BoxRequest box = QuestionBoxRequest("Czy?", mtConfirmation, c.asked);
    EXPECT_EQ(ButtonsOf(box), c.shown);
    EXPECT_EQ(box.EscapeAnswer, c.escape);
    EXPECT_EQ(box.CloseAnswer, mrCancel);
    EXPECT_EQ(box.Caption, "Confirm");
    EXPECT_EQ(box.Icon, BoxIcon::Question);
    EXPECT_EQ(box.Text, "Czy?");
  }
}

TEST(ExceptionBox, AddsAFullStopByTheRule) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Brak pliku", "Brak pliku."},
      {"Koniec.", "Koniec."},
      {"Ojej!", "Ojej!"},
      {"Zły ruch ę", "Zły ruch ę."},
      {"", ""},
      {"(a)", "(a)"},
      {"100%", "100%"},
      {"a/", "a/."},
  };
  for (const auto& [message, shown] : cases) {
    const BoxRequest box = ExceptionBoxRequest("Rondalin", message);
    EXPECT_EQ(box.Text, shown) << message;
    EXPECT_EQ(box.Icon, BoxIcon::Stop);
  }
}

// A backend may show each kind its own way, so the kind is said, not left
// to be guessed from icon and buttons.
TEST(Boxes, EachSaysWhatKindOfBoxItIs) {
  const struct {
    BoxRequest box;
    BoxKind kind;
  } cases[] = {
      {MessageBoxRequest("Rondalin", "Koniec gry!"), BoxKind::Message},
      {QuestionBoxRequest("Czy?", mtConfirmation, {mbYes, mbNo}), BoxKind::Question},
      // One button and no No: still a question.
      {QuestionBoxRequest("Czy?", mtConfirmation, {}), BoxKind::Question},
      {ExceptionBoxRequest("Rondalin", "Zły ruch"), BoxKind::Exception},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.box.Kind, c.kind) << c.box.Text;
  }
}

// The program's calls, over its application and main form.
class Dialogs : public testing::Test {
 protected:
  FakeWindowSystem windows;
  TApplication app{"Rondalin"};
};

TEST_F(Dialogs, ShowMessageHasTheTitleAndOneOkOverTheMainWindow) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->Show();
  ShowMessage("Koniec gry!");
  ASSERT_EQ(windows.Boxes.size(), 1u);
  const BoxRequest& box = windows.Boxes[0];
  EXPECT_EQ(box.Caption, "Rondalin");
  EXPECT_EQ(box.Icon, BoxIcon::None);
  EXPECT_EQ(box.Text, "Koniec gry!");
  EXPECT_EQ(ButtonsOf(box), (std::vector<ShownButton>{{"OK", mrOk, 0}}));
  EXPECT_EQ(box.Owner, BoxOwner::Window);
  EXPECT_EQ(box.OwnerWindow, form->Window());
}

TEST_F(Dialogs, MessageDlgGivesTheWindowSystemsAnswer) {
  for (const int answer : {mrYes, mrNo, mrCancel}) {
    windows.AnswerBox = [answer](const BoxRequest&) { return answer; };
    EXPECT_EQ(MessageDlg("Czy na pewno?", mtConfirmation, {mbYes, mbNo}, 0), answer);
  }
  EXPECT_EQ(windows.Boxes.back().Owner, BoxOwner::None);  // no main form yet
}

// Without a box open, a box belongs to the main form's window while the form
// is shown, and otherwise to nothing: the window system shows it on its own.
TEST_F(Dialogs, ABoxBelongsToTheMainFormOnlyWhileItIsShown) {
  ShowMessage("no form");
  TForm* form = nullptr;
  app.CreateForm(form);
  ShowMessage("made");
  form->Show();
  ShowMessage("shown");
  form->Hide();
  ShowMessage("hidden");
  form->Show();
  app.ShowException(std::make_exception_ptr(Exception("shown again")));
  const struct {
    BoxOwner owner;
    NativeWindow* window;
  } expected[] = {{BoxOwner::None, nullptr},
                  {BoxOwner::None, nullptr},
                  {BoxOwner::Window, form->Window()},
                  {BoxOwner::None, nullptr},
                  {BoxOwner::Window, form->Window()}};
  ASSERT_EQ(windows.Boxes.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(windows.Boxes[i].Owner, expected[i].owner) << windows.Boxes[i].Text;
    EXPECT_EQ(windows.Boxes[i].OwnerWindow, expected[i].window) << windows.Boxes[i].Text;
  }
}

// The box of a paint that fails while a question waits stacks on the
// question, not on the window the question has already disabled; so does a
// box that box's loop asks for in turn. Once they close, the next box is
// the window's again.
TEST_F(Dialogs, ABoxAskedForWhileABoxIsOpenBelongsToThatBox) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->OnPaint = [](TObject*) { throw Exception("Zły obraz"); };
  form->Show();
  auto& native = dynamic_cast<FakeWindowSystem::Window&>(*form->Window());
  windows.AnswerBox = [&](const BoxRequest& box) {
    if (box.Kind == BoxKind::Question) {
      native.Events.Paint(TRect{0, 0, 4, 4});
    } else if (box.Kind == BoxKind::Exception) {
      ShowMessage("w środku");
    }
    return box.Buttons.front().Answer;
  };
  EXPECT_EQ(MessageDlg("Czy?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
  ShowMessage("po");
  const struct {
    std::string text;
    BoxOwner owner;
  } expected[] = {{"Czy?", BoxOwner::Window},
                  {"Zły obraz.", BoxOwner::OpenBox},
                  {"w środku", BoxOwner::OpenBox},
                  {"po", BoxOwner::Window}};
  ASSERT_EQ(windows.Boxes.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(windows.Boxes[i].Text, expected[i].text);
    EXPECT_EQ(windows.Boxes[i].Owner, expected[i].owner) << expected[i].text;
  }
  EXPECT_EQ(windows.Boxes[1].OwnerWindow, nullptr);
  EXPECT_EQ(windows.Boxes[3].OwnerWindow, form->Window());
}

}  // namespace
