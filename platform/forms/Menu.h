#pragma once

#include <string>
#include <vector>

#include "platform/forms/MenuRequest.h"
#include "platform/forms/Object.h"
#include "platform/forms/ShortCut.h"

namespace platform {

// A menu command, a separator ("-"), or a menu holding such items. Items
// are never disabled, hidden or renamed by the layer: commands guard
// themselves.
class TMenuItem : public TObject {
 public:
  explicit TMenuItem(std::string caption, TShortCut shortCut = 0)
      : Caption(std::move(caption)), ShortCut(shortCut) {}

  // Appends an item; the caller keeps ownership and keeps it alive.
  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  bool IsSeparator() const { return Caption == "-"; }

  void Click();

  std::string Caption;
  TShortCut ShortCut;
  TNotifyEvent OnClick;

 private:
  std::vector<TMenuItem*> items_;
};

// The window's menu bar: its items are the menus shown on the bar.
class TMainMenu : public TObject {
 public:
  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }

 private:
  std::vector<TMenuItem*> items_;
};

// A menu bar as the window system gets it, and the item behind each
// command id it gives.
struct BuiltMenu {
  MenuRequest Request;
  std::vector<TMenuItem*> Commands;  // command id n is Commands[n - 1]

  // Null for an id this menu did not give.
  TMenuItem* Command(int id) const;
};

// Each top-level item becomes a menu on the bar. Captions are marked with
// their access keys per menu (WithAccessKeys), "-" becomes a separator, an
// item holding items a submenu, and every other item a command, numbered
// from 1 in menu order, with its ShortCut decoded and as text where the
// menu can show it (DecodeShortCut, ShortCutToText).
BuiltMenu BuildMenu(const TMainMenu& menu);

}  // namespace platform
