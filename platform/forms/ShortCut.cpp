#include "platform/forms/ShortCut.h"

namespace platform {

std::optional<ShortCutKeys> DecodeShortCut(TShortCut s) {
  const auto key = static_cast<char>(s & 0xFF);
  if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    return std::nullopt;
  }
  return ShortCutKeys{key, (s & scShift) != 0, (s & scCtrl) != 0, (s & scAlt) != 0};
}

std::string ShortCutToText(TShortCut s) {
  const std::optional<ShortCutKeys> keys = DecodeShortCut(s);
  if (!keys) {
    return {};
  }
  std::string text;
  if (keys->Shift) {
    text += "Shift+";
  }
  if (keys->Ctrl) {
    text += "Ctrl+";
  }
  if (keys->Alt) {
    text += "Alt+";
  }
  text += keys->Key;
  return text;
}

}  // namespace platform
