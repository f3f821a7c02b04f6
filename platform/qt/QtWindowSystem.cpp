#include "platform/qt/QtWindowSystem.h"

#include <QApplication>

#include "platform/qt/Alarm.h"
#include "platform/qt/BoxDialog.h"
#include "platform/qt/FormWindow.h"

namespace platform::qt {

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
  return ShowBoxDialog(box, FormWindowOf(box.Owner));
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
