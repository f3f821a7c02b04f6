#pragma once

#include <cstdint>
#include <string>

// A keyboard shortcut as the platform codes it: a virtual-key code in the
// low byte plus modifier flags.
using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

constexpr uint8_t ShortCutKey(TShortCut s) {
  return static_cast<uint8_t>(s & 0xFF);
}
constexpr bool HasModifier(TShortCut s, TShortCut flag) {
  return (s & flag) != 0;
}

// The text a menu shows for a shortcut, such as "Ctrl+S"; empty for none
// and for keys other than letters and digits.
std::string ShortCutToText(TShortCut s);
