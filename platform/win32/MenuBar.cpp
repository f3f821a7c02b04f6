#include "platform/win32/MenuBar.h"

#include <optional>
#include <string>

#include "platform/base/Exception.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ShortCut.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

HMENU Checked(HMENU menu) {
  if (menu == nullptr) {
    throw Exception("Cannot make a menu");
  }
  return menu;
}

// An accelerator matches only its exact modifiers: Ctrl+S is not
// Ctrl+Shift+S. It acts on key-down and on each auto-repeat.
ACCEL AcceleratorOf(const ShortCutKeys& keys, WORD id) {
  BYTE flags = FVIRTKEY;
  if (keys.Shift) {
    flags |= FSHIFT;
  }
  if (keys.Ctrl) {
    flags |= FCONTROL;
  }
  if (keys.Alt) {
    flags |= FALT;
  }
  // Letters and digits: their virtual-key codes are their ASCII codes.
  return ACCEL{flags, static_cast<WORD>(keys.Key), id};
}

}  // namespace

MenuBar::MenuBar(const TMainMenu& menu) : bar_(Checked(CreateMenu())) {
  std::vector<ACCEL> accelerators;
  const std::vector<std::string> marked = MarkedCaptions(menu.Items());
  for (size_t i = 0; i < menu.Items().size(); ++i) {
    HMENU dropDown = Checked(CreatePopupMenu());
    AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown), Widen(marked[i]).c_str());
    Fill(dropDown, menu.Items()[i]->Items(), accelerators);
  }
  if (!accelerators.empty()) {
    accelerators_ =
        CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
  }
}

void MenuBar::Fill(HMENU into, const std::vector<TMenuItem*>& items,
                   std::vector<ACCEL>& accelerators) {
  const std::vector<std::string> marked = MarkedCaptions(items);
  for (size_t i = 0; i < items.size(); ++i) {
    TMenuItem* item = items[i];
    if (item->IsSeparator()) {
      AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    if (!item->Items().empty()) {
      HMENU sub = Checked(CreatePopupMenu());
      AppendMenuW(into, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Widen(marked[i]).c_str());
      Fill(sub, item->Items(), accelerators);
      continue;
    }
    commands_.push_back(item);
    const auto id = static_cast<WORD>(commands_.size());
    const std::string keys = ShortCutToText(item->ShortCut);
    const std::string text = keys.empty() ? marked[i] : marked[i] + "\t" + keys;
    AppendMenuW(into, MF_STRING, id, Widen(text).c_str());
    if (const std::optional<ShortCutKeys> shortCut = DecodeShortCut(item->ShortCut)) {
      accelerators.push_back(AcceleratorOf(*shortCut, id));
    }
  }
}

MenuBar::~MenuBar() {
  if (bar_ != nullptr) {
    DestroyMenu(bar_);
  }
  if (accelerators_ != nullptr) {
    DestroyAcceleratorTable(accelerators_);
  }
}

HMENU MenuBar::Release() {
  HMENU bar = bar_;
  bar_ = nullptr;
  return bar;
}

TMenuItem* MenuBar::Command(WORD id) const {
  if (id == 0 || id > commands_.size()) {
    return nullptr;
  }
  return commands_[id - 1];
}

}  // namespace platform::win32
