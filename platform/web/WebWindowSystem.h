#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/forms/WindowSystem.h"
#include "platform/web/Alarm.h"
#include "platform/web/Page.h"

namespace platform::web {

class FormWindow;

// The form library in a browser page. A page has no message loop a program
// can run, so the loops here take the page's events from its queue one at a
// time and, when it is empty, wait for the next: in the browser that wait
// suspends the program and hands the page back to the browser until an
// event comes. A box's loop is a loop like the main one, so a question
// returns its answer to its caller as on the desktop, while alarms ring and
// windows appear meanwhile; input for the program's windows that reaches
// the queue while a box is open is dropped.
class WebWindowSystem : public WindowSystem {
 public:
  explicit WebWindowSystem(Page& page);
  ~WebWindowSystem() override;

  std::unique_ptr<NativeWindow> MakeWindow(WindowEvents& events) override;
  std::unique_ptr<Alarm> MakeAlarm(std::function<void()> ring) override;
  int ShowBox(const BoxRequest& box) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;

 private:
  PageEvent NextEvent();
  // Hands one event on; input for the windows only when inputTaken.
  void Dispatch(const PageEvent& event, bool inputTaken);
  FormWindow* WindowOf(int32_t id) const;

  Page& page_;
  Alarms alarms_;
  std::map<int32_t, FormWindow*> windows_;
  // Answers of boxes whose loop has not seen them yet, by box id.
  std::map<int32_t, int> answers_;
  int openBoxes_ = 0;
  bool running_ = false;
  bool quit_ = false;
};

}  // namespace platform::web
