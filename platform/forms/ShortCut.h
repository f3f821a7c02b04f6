#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A keyboard shortcut as the platform codes it: a virtual-key code in the
// low byte plus modifier flags.
using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// A shortcut taken apart. Key is an upper-case letter A-Z or a digit 0-9:
// their virtual-key codes are their ASCII codes.
struct ShortCutKeys {
  char Key = 0;
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  friend bool operator==(const ShortCutKeys&, const ShortCutKeys&) = default;
};

// Empty for none and for keys other than letters and digits: menus neither
// show nor act on those.
std::optional<ShortCutKeys> DecodeShortCut(TShortCut s);

// The text a menu shows for a shortcut, such as "Ctrl+S"; empty where
// DecodeShortCut is.
std::string ShortCutToText(TShortCut s);

}  // namespace platform
