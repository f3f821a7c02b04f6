#pragma once

#include <string>

#include "platform/forms/MenuRequest.h"

namespace platform::web {

// A window's menu bar as the page builds it: the request written out as
// JSON (menus, their entries, access keys split out of the captions,
// shortcuts with their exact modifiers). The page reports a command by the
// request's id. Throws Exception for a command id below 1: the page reports
// ids as they are, and 0 stands for none.
std::string MenuBarJson(const MenuRequest& menu);

}  // namespace platform::web
