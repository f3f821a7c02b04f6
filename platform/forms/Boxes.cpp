#include "platform/forms/Boxes.h"

#include <algorithm>

namespace platform {

namespace {

BoxRequest OkBox(BoxKind kind, const std::string& caption, BoxIcon icon, const std::string& text) {
  BoxRequest box;
  box.Kind = kind;
  box.Caption = caption;
  box.Icon = icon;
  box.Text = text;
  box.Buttons = {{"OK", mrOk, 0}};
  box.EscapeAnswer = mrOk;
  box.CloseAnswer = mrCancel;
  return box;
}

bool Has(const TMsgDlgButtons& buttons, TMsgDlgBtn b) {
  return std::find(buttons.begin(), buttons.end(), b) != buttons.end();
}

}  // namespace

BoxRequest MessageBoxRequest(const std::string& title, const std::string& text) {
  return OkBox(BoxKind::Message, title, BoxIcon::None, text);
}

BoxRequest QuestionBoxRequest(const std::string& text, TMsgDlgType /*type*/,
                              const TMsgDlgButtons& buttons) {
  BoxRequest box = OkBox(BoxKind::Question, "Confirm", BoxIcon::Question, text);
  // Buttons always stand in one order, whatever order they were asked for in.
  std::vector<BoxButton> shown;
  if (Has(buttons, mbYes)) {
    shown.push_back({"&Yes", mrYes, 'Y'});
  }
  if (Has(buttons, mbNo)) {
    shown.push_back({"&No", mrNo, 'N'});
  }
  if (!shown.empty()) {
    box.Buttons = std::move(shown);
  }
  // Escape means the most cautious answer the box offers.
  box.EscapeAnswer = Has(buttons, mbNo) ? mrNo : box.Buttons.back().Answer;
  return box;
}

BoxRequest ExceptionBoxRequest(const std::string& title, const std::string& message) {
  return OkBox(BoxKind::Exception, title, BoxIcon::Stop, ExceptionBoxText(message));
}

std::string ExceptionBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

}  // namespace platform
