#include "platform/web/BoxDialog.h"

#include "platform/web/Json.h"

namespace platform::web {

namespace {

const char* KindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Question:
      return "question";
    case BoxKind::Exception:
      return "exception";
    case BoxKind::Message:
      break;
  }
  return "message";
}

const char* IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop:
      return "stop";
    case BoxIcon::Question:
      return "question";
    case BoxIcon::None:
      break;
  }
  return "none";
}

}  // namespace

std::string BoxDialogJson(const BoxRequest& box) {
  std::string buttons;
  for (const BoxButton& button : box.Buttons) {
    buttons += (buttons.empty() ? "" : ",") + std::string("{\"text\":") + CaptionJson(button.Text) +
               ",\"answer\":" + std::to_string(button.Answer) +
               ",\"key\":" + JsonString(button.Key != 0 ? std::string(1, button.Key) : "") + "}";
  }
  return std::string("{\"kind\":\"") + KindName(box.Kind) +
         "\",\"caption\":" + JsonString(box.Caption) + ",\"icon\":\"" + IconName(box.Icon) +
         "\",\"text\":" + JsonString(box.Text) + ",\"buttons\":[" + buttons +
         "],\"escape\":" + std::to_string(box.EscapeAnswer) +
         ",\"close\":" + std::to_string(box.CloseAnswer) + "}";
}

}  // namespace platform::web
