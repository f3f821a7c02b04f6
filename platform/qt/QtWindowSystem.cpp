#include "platform/qt/QtWindowSystem.h"

#include <QApplication>

#include "platform/qt/Alarm.h"
#include "platform/qt/BoxDialog.h"
#include "platform/qt/FormWindow.h"

namespace platform::qt {

namespace {

BoxDialog::Icon IconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop:
      return BoxDialog::Icon::Stop;
    case BoxIcon::Question:
      return BoxDialog::Icon::Question;
    case BoxIcon::None:
      break;
  }
  return BoxDialog::Icon::None;
}

}  // namespace

QtWindowSystem::QtWindowSystem() {
  // Boxes close and windows hide without the toolkit deciding the program
  // is over: only the application's Terminate ends it.
  QApplication::setQuitOnLastWindowClosed(false);
}

std::unique_ptr<NativeWindow> QtWindowSystem::MakeWindow(WindowEvents& events) {
  return std::make_unique<FormWindow>(events);
}

std::unique_ptr<Alarm> QtWindowSystem::MakeAlarm(std::function<void()> ring) {
  return std::make_unique<QtAlarm>(std::move(ring));
}

int QtWindowSystem::ShowBox(const BoxRequest& box) {
  QList<BoxDialog::Button> buttons;
  for (const BoxButton& b : box.Buttons) {
    buttons.append({QString::fromStdString(b.Text), b.Answer, b.Key != 0 ? QChar(b.Key) : QChar()});
  }
  BoxDialog dialog(QString::fromStdString(box.Caption), IconOf(box.Icon),
                   QString::fromStdString(box.Text), buttons, box.EscapeAnswer, box.CloseAnswer,
                   dynamic_cast<FormWindow*>(box.Owner));
  return dialog.Ask();
}

void QtWindowSystem::RunMessageLoop() {
  QEventLoop loop;
  running_ = &loop;
  loop.exec();
  running_ = nullptr;
}

void QtWindowSystem::QuitMessageLoop() {
  if (running_ != nullptr) {
    running_->exit(0);
  }
}

}  // namespace platform::qt
