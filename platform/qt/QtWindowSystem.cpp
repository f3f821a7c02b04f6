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
  // A menu popup open at the time is never the owner: the form library
  // names the window, whatever holds the activation now.
  QWidget* owner = nullptr;
  switch (box.Owner) {
    case BoxOwner::Window:
      owner = FormWindowOf(box.OwnerWindow);
      break;
    case BoxOwner::OpenBox:
      owner = openBoxes_.empty() ? nullptr : openBoxes_.back();
      break;
    case BoxOwner::None:
      break;
  }
  return ShowBoxDialog(box, owner, openBoxes_);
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
