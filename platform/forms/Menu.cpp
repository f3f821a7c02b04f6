#include "platform/forms/Menu.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/Guarded.h"

namespace platform {

namespace {

std::vector<std::string> MarkedCaptions(const std::vector<TMenuItem*>& items) {
  std::vector<std::string> captions;
  captions.reserve(items.size());
  for (const TMenuItem* item : items) {
    captions.push_back(item->Caption);
  }
  return WithAccessKeys(captions);
}

std::vector<MenuEntry> EntriesOf(const std::vector<TMenuItem*>& items, BuiltMenu& built) {
  const std::vector<std::string> marked = MarkedCaptions(items);
  std::vector<MenuEntry> entries;
  entries.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    TMenuItem* item = items[i];
    MenuEntry entry;
    if (item->IsSeparator()) {
      entry.Kind = MenuEntryKind::Separator;
    } else if (!item->Items().empty()) {
      entry.Kind = MenuEntryKind::Submenu;
      entry.Caption = marked[i];
      entry.Items = EntriesOf(item->Items(), built);
    } else {
      entry.Caption = marked[i];
      built.Commands.push_back(item);
      entry.Command = static_cast<int>(built.Commands.size());
      entry.Keys = DecodeShortCut(item->ShortCut);
      entry.KeysText = ShortCutToText(item->ShortCut);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

void TMenuItem::Click() {
  if (OnClick) {
    Guarded([this] { OnClick(this); });
  }
}

TMenuItem* BuiltMenu::Command(int id) const {
  if (id < 1 || static_cast<size_t>(id) > Commands.size()) {
    return nullptr;
  }
  return Commands[static_cast<size_t>(id) - 1];
}

BuiltMenu BuildMenu(const TMainMenu& menu) {
  BuiltMenu built;
  const std::vector<std::string> marked = MarkedCaptions(menu.Items());
  for (size_t i = 0; i < menu.Items().size(); ++i) {
    MenuEntry bar;
    bar.Kind = MenuEntryKind::Submenu;
    bar.Caption = marked[i];
    bar.Items = EntriesOf(menu.Items()[i]->Items(), built);
    built.Request.Menus.push_back(std::move(bar));
  }
  return built;
}

}  // namespace platform
