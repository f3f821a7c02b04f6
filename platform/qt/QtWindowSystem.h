#pragma once

#include <QEventLoop>
#include <memory>
#include <vector>

class QWidget;

#include "platform/forms/WindowSystem.h"

namespace platform::qt {

// The form library on Qt Widgets. Needs a QApplication for its lifetime.
class QtWindowSystem : public WindowSystem {
 public:
  QtWindowSystem();

  std::unique_ptr<NativeWindow> MakeWindow(WindowEvents& events) override;
  std::unique_ptr<Alarm> MakeAlarm(std::function<void()> ring) override;
  int ShowBox(const BoxRequest& box) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;

 private:
  // The loop RunMessageLoop is dispatching, so a handler can end it.
  QEventLoop* running_ = nullptr;
  // The boxes ShowBox is showing, innermost last: the owners of the boxes
  // asked for while they are open.
  std::vector<QWidget*> openBoxes_;
};

}  // namespace platform::qt
