// The contract on Qt's offscreen platform: input as the toolkit delivers
// it, boxes answered by clicking their buttons, and the screen as the
// toolkit painted the window.
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "platform/qt/FormWindow.h"
#include "platform/qt/QtWindowSystem.h"
#include "tests/platform/contract/WindowSystemContract.h"

using namespace platform;

namespace {

// Reaches the windows through ordinary Qt calls: a pointer move and a menu command are delivered
// before the method returns. Boxes need another way, since showing one holds its caller in a
// nested loop. The test therefore arms a repeating timer first, and its ticks inside that loop
// look for the innermost modal dialog and click the chosen button once the condition holds.
class QtDriver : public ContractDriver {
 public:
  QtDriver() {
    boxes_.setInterval(5);
    QObject::connect(&boxes_, &QTimer::timeout, [this] { AnswerIfReady(); });
  }

  WindowSystem& Windows() override { return windows_; }

  void MovePointer(NativeWindow& window, int x, int y, bool leftHeld) override {
    qt::ClientArea* client = QtWindow(window).Client();
    // A move is caused by no button, so the held one goes only into the set of pressed buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), client->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, leftHeld ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
  }

  void ChooseCommand(NativeWindow& window, const std::string& caption) override {
    const QString text = QString::fromStdString(caption);
    for (QAction* action : QtWindow(window).menuBar()->findChildren<QAction*>()) {
      // The search also finds the entries that open submenus, which are passed over. The shortcut
      // after the tab is cut off, so "S&top\tF2" matches "S&top"; the "&" must be in the caption.
      if (action->menu() == nullptr && action->text().section(QLatin1Char('\t'), 0, 0) == text) {
        action->trigger();
        return;
      }
    }
    throw std::logic_error("no command " + caption + " on the menu bar");
  }

  void AskToClose(NativeWindow& window) override { QtWindow(window).close(); }

  void AnswerNextBox(size_t button, std::function<bool()> ready) override {
    button_ = button;
    ready_ = std::move(ready);
    // Starting a running timer restarts it, so a second call replaces the button and condition
    // still waiting.
    boxes_.start();
  }

  std::string OwnerOfInnermostBox(NativeWindow& window) override {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      return "no box";
    }
    QWidget* owner = box->parentWidget();
    if (owner == nullptr) {
      return "nothing";
    }
    if (owner == &QtWindow(window)) {
      return "window";
    }
    if (qobject_cast<QDialog*>(owner) != nullptr && owner->isVisible()) {
      return "the box under it";
    }
    return "another widget";
  }

  // What the toolkit last painted into the window's backing store, which on
  // the offscreen platform is an image in memory.
  TColor Shown(NativeWindow& window, int x, int y) override {
    qt::FormWindow& top = QtWindow(window);
    QBackingStore* store = top.backingStore();
    const auto* shown = store != nullptr ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    // The backing store covers the whole window, menu bar included. With the client area 20 pixels
    // down, (5, 5) is read at (5, 25).
    const QPoint at = top.Client()->mapTo(&top, QPoint(x, y));
    if (shown == nullptr || !shown->valid(at)) {
      return 0xFFFFFFFF;  // not on screen
    }
    // Drops the alpha byte: 0xFF336699 becomes 0x00336699, comparable with a TColor.
    return shown->pixel(at) & 0x00FFFFFF;
  }

 private:
  static qt::FormWindow& QtWindow(NativeWindow& window) {
    qt::FormWindow* qt = qt::FormWindowOf(&window);
    if (qt == nullptr) {
      throw std::logic_error("not a window of the Qt window system");
    }
    return *qt;
  }

  // From the box's own loop.
  void AnswerIfReady() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The box is checked first, so ready_ is asked only while one is open; otherwise the timer
    // keeps ticking.
    if (box == nullptr || !ready_()) {
      return;
    }
    const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    if (button_ < static_cast<size_t>(buttons.size())) {
      // Stopped before the click, so that no later tick presses the same button on another box.
      boxes_.stop();
      buttons[static_cast<qsizetype>(button_)]->click();
    }
  }

  qt::QtWindowSystem windows_;
  QTimer boxes_;
  size_t button_ = 0;
  std::function<bool()> ready_;
};

}  // namespace

std::unique_ptr<ContractDriver> MakeContractDriver() {
  return std::make_unique<QtDriver>();
}
