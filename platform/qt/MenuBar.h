#pragma once

#include <QMenuBar>

#include "platform/forms/WindowSystem.h"

namespace platform::qt {

// A window's menu bar shown as the request says: one menu per top-level
// entry, each command's shortcut after a tab and acting while the window is
// active. A chosen command goes to events by its id.
class MenuBar : public QMenuBar {
  Q_OBJECT

 public:
  MenuBar(const MenuRequest& menu, WindowEvents& events, QWidget* parent);

 private:
  void Fill(QMenu* menu, const std::vector<MenuEntry>& entries);

  WindowEvents& events_;
};

}  // namespace platform::qt
