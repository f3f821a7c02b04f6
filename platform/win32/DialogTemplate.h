#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform::win32 {

// A control of a dialog made from memory: a system class (button, static),
// its style, id and text. Where it goes is decided once the dialog exists.
struct DialogControl {
  WORD ClassAtom;  // 0x0080 button, 0x0082 static
  DWORD Style;     // WS_CHILD | WS_VISIBLE are added
  WORD Id;
  std::wstring Text;
};

// The bytes of a DLGTEMPLATE for DialogBoxIndirectParamW: the dialog with
// its caption and font, then each control, every part DWORD-aligned as the
// format wants. Positions and sizes are all zero.
std::vector<DWORD> DialogTemplate(DWORD style, const std::wstring& caption,
                                  const std::wstring& fontName, WORD pointSize,
                                  const std::vector<DialogControl>& controls);

}  // namespace platform::win32
