#include "platform/ShortCut.h"

std::string ShortCutToText(TShortCut s) {
  const uint8_t key = ShortCutKey(s);
  const bool letter = key >= 'A' && key <= 'Z';
  const bool digit = key >= '0' && key <= '9';
  if (!letter && !digit) {
    return {};
  }
  std::string text;
  if (HasModifier(s, scShift)) {
    text += "Shift+";
  }
  if (HasModifier(s, scCtrl)) {
    text += "Ctrl+";
  }
  if (HasModifier(s, scAlt)) {
    text += "Alt+";
  }
  text += static_cast<char>(key);
  return text;
}
