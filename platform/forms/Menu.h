#pragma once

#include <string>
#include <vector>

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

// The captions of one menu's items as a menu shows them: each marked with
// its access key (WithAccessKeys), in the items' order.
std::vector<std::string> MarkedCaptions(const std::vector<TMenuItem*>& items);

// The window's menu bar: its items are the menus shown on the bar.
class TMainMenu : public TObject {
 public:
  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }

 private:
  std::vector<TMenuItem*> items_;
};

}  // namespace platform
