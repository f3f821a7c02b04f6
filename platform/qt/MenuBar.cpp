#include "platform/qt/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/forms/Menu.h"

namespace platform::qt {

namespace {

void Fill(QMenu* menu, const std::vector<TMenuItem*>& items) {
  const std::vector<std::string> marked = MarkedCaptions(items);
  for (size_t i = 0; i < items.size(); ++i) {
    TMenuItem* item = items[i];
    if (item->IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    const QString text = QString::fromStdString(marked[i]);
    if (!item->Items().empty()) {
      Fill(menu->addMenu(text), item->Items());
      continue;
    }
    // The shortcut column shows the platform's own words ("Ctrl+S") rather
    // than whatever the toolkit's locale would make of the key.
    const std::string keys = ShortCutToText(item->ShortCut);
    QAction* action = menu->addAction(
        keys.empty() ? text : text + QLatin1Char('\t') + QString::fromStdString(keys));
    action->setShortcut(ToKeySequence(item->ShortCut));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(true);
    QObject::connect(action, &QAction::triggered, action, [item] { item->Click(); });
  }
}

}  // namespace

QKeySequence ToKeySequence(TShortCut shortCut) {
  const std::optional<ShortCutKeys> keys = DecodeShortCut(shortCut);
  if (!keys) {
    return {};
  }
  // Qt's codes for letters and digits are their ASCII codes, as the
  // platform's virtual keys are.
  Qt::KeyboardModifiers mods;
  if (keys->Shift) {
    mods |= Qt::ShiftModifier;
  }
  if (keys->Ctrl) {
    mods |= Qt::ControlModifier;
  }
  if (keys->Alt) {
    mods |= Qt::AltModifier;
  }
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(keys->Key)));
}

QMenuBar* BuildMenuBar(const TMainMenu& menu, QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  const std::vector<std::string> marked = MarkedCaptions(menu.Items());
  for (size_t i = 0; i < menu.Items().size(); ++i) {
    Fill(bar->addMenu(QString::fromStdString(marked[i])), menu.Items()[i]->Items());
  }
  return bar;
}

}  // namespace platform::qt
