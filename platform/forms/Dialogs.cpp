#include "platform/forms/Dialogs.h"

#include "platform/forms/Application.h"

namespace platform {

namespace {

std::string Title() {
  return Application != nullptr ? Application->Title() : std::string();
}

NativeWindow* MainWindow() {
  if (Application == nullptr || Application->MainForm() == nullptr) {
    return nullptr;
  }
  return Application->MainForm()->Window();
}

}  // namespace

void ShowMessage(const std::string& text) {
  Windowing().ShowBox(MessageBoxRequest(Title(), text, MainWindow()));
}

int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
               int /*helpContext*/) {
  return Windowing().ShowBox(QuestionBoxRequest(text, type, buttons, MainWindow()));
}

}  // namespace platform
