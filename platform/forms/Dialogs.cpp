#include "platform/forms/Dialogs.h"

#include "platform/forms/Application.h"
#include "platform/forms/BoxOwner.h"

namespace platform {

namespace {

std::string Title() {
  return Application != nullptr ? Application->Title() : std::string();
}

const TForm* MainForm() {
  return Application != nullptr ? Application->MainForm() : nullptr;
}

}  // namespace

void ShowMessage(const std::string& text) {
  ShowOwnedBox(MessageBoxRequest(Title(), text), MainForm());
}

int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
               int /*helpContext*/) {
  return ShowOwnedBox(QuestionBoxRequest(text, type, buttons), MainForm());
}

}  // namespace platform
