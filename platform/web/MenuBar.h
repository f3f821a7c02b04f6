#pragma once

#include <set>
#include <string>

#include "platform/forms/MenuRequest.h"

namespace platform::web {

// A window's menu bar as the page builds it: the request written out as
// JSON (menus, their entries, access keys split out of the captions,
// shortcuts with their exact modifiers), and the command ids it holds, so
// that a command the page reports is checked against the bar it came from.
class MenuBar {
 public:
  // Throws Exception for a command id below 1: the page reports ids as
  // they are, and 0 stands for none.
  explicit MenuBar(const MenuRequest& menu);

  const std::string& Json() const { return json_; }
  bool Holds(int command) const { return commands_.count(command) != 0; }

 private:
  std::string Entries(const std::vector<MenuEntry>& entries);

  std::set<int> commands_;
  std::string json_;
};

}  // namespace platform::web
