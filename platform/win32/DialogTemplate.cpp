#include "platform/win32/DialogTemplate.h"

#include <cstring>

#include "platform/base/Exception.h"

namespace platform::win32 {

namespace {

// Writes the template as 16-bit words; the format's records start on
// 32-bit boundaries.
class Words {
 public:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(LOWORD(d));
    Word(HIWORD(d));
  }
  void Text(const std::wstring& text) {
    for (wchar_t c : text) {
      Word(static_cast<WORD>(c));
    }
    Word(0);
  }
  void AlignToDword() {
    if (words_.size() % 2 != 0) {
      Word(0);
    }
  }
  std::vector<DWORD> Finish() {
    AlignToDword();
    std::vector<DWORD> out(words_.size() / 2);
    std::memcpy(out.data(), words_.data(), words_.size() * sizeof(WORD));
    return out;
  }

 private:
  std::vector<WORD> words_;
};

}  // namespace

std::vector<DWORD> DialogTemplate(DWORD style, const std::wstring& caption,
                                  const std::wstring& fontName, WORD pointSize,
                                  const std::vector<DialogControl>& controls) {
  if (controls.size() > 0xFFFF) {
    throw Exception("Too many controls for a dialog");
  }
  Words t;
  t.Dword(style | DS_SETFONT);
  t.Dword(0);  // extended style
  t.Word(static_cast<WORD>(controls.size()));
  for (int i = 0; i < 4; ++i) {
    t.Word(0);  // x, y, cx, cy
  }
  t.Word(0);  // no menu
  t.Word(0);  // the system's dialog class
  t.Text(caption);
  t.Word(pointSize);
  t.Text(fontName);
  for (const DialogControl& c : controls) {
    t.AlignToDword();
    t.Dword(c.Style | WS_CHILD | WS_VISIBLE);
    t.Dword(0);  // extended style
    for (int i = 0; i < 4; ++i) {
      t.Word(0);  // x, y, cx, cy
    }
    t.Word(c.Id);
    t.Word(0xFFFF);  // a system class by its atom
    t.Word(c.ClassAtom);
    t.Text(c.Text);
    t.Word(0);  // no creation data
  }
  return t.Finish();
}

}  // namespace platform::win32
