#include "platform/qt/MenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace platform::qt {

namespace {

QKeySequence ToKeySequence(const ShortCutKeys& keys) {
  // Qt's codes for letters and digits are their ASCII codes, as the
  // platform's virtual keys are.
  Qt::KeyboardModifiers mods;
  if (keys.Shift) {
    mods |= Qt::ShiftModifier;
  }
  if (keys.Ctrl) {
    mods |= Qt::ControlModifier;
  }
  if (keys.Alt) {
    mods |= Qt::AltModifier;
  }
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(keys.Key)));
}

}  // namespace

MenuBar::MenuBar(const MenuRequest& menu, WindowEvents& events, QWidget* parent)
    : QMenuBar(parent), events_(events) {
  for (const MenuEntry& entry : menu.Menus) {
    Fill(addMenu(QString::fromStdString(entry.Caption)), entry.Items);
  }
}

void MenuBar::Fill(QMenu* menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    const QString text = QString::fromStdString(entry.Caption);
    switch (entry.Kind) {
      case MenuEntryKind::Separator:
        menu->addSeparator();
        break;
      case MenuEntryKind::Submenu:
        Fill(menu->addMenu(text), entry.Items);
        break;
      case MenuEntryKind::Command: {
        // The shortcut column shows the request's words ("Ctrl+S") rather
        // than whatever the toolkit's locale would make of the key.
        QAction* action =
            menu->addAction(entry.KeysText.empty() ? text
                                                   : text + QLatin1Char('\t') +
                                                         QString::fromStdString(entry.KeysText));
        if (entry.Keys) {
          action->setShortcut(ToKeySequence(*entry.Keys));
        }
        action->setShortcutContext(Qt::WindowShortcut);
        action->setAutoRepeat(true);
        const int command = entry.Command;
        connect(action, &QAction::triggered, this,
                [this, command] { events_.CommandChosen(command); });
        break;
      }
    }
  }
}

}  // namespace platform::qt
