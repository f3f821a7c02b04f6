#include "platform/web/WebWindowSystem.h"

#include "platform/web/BoxDialog.h"
#include "platform/web/FormWindow.h"

namespace platform::web {

WebWindowSystem::WebWindowSystem(Page& page) : page_(page), alarms_(page) {}

WebWindowSystem::~WebWindowSystem() = default;

std::unique_ptr<NativeWindow> WebWindowSystem::MakeWindow(WindowEvents& events) {
  return std::make_unique<FormWindow>(page_, events, windows_);
}

std::unique_ptr<Alarm> WebWindowSystem::MakeAlarm(std::function<void()> ring) {
  return alarms_.Make(std::move(ring));
}

// What the box belongs to asks nothing of the page. showModal puts each
// dialog in the top layer above every one opened before it and makes the
// rest of the page inert, earlier dialogs included, until it closes; the
// page's keys go to the newest box. So a box asked for from another box's
// loop (BoxOwner::OpenBox) stacks on that box and disables it, and the
// first box does the same to the window. The page is one browser window,
// on which every box is centred, so a box of the window and a box of
// nothing (during start-up) look the same there.
int WebWindowSystem::ShowBox(const BoxRequest& box) {
  const int32_t id = page_.OpenBox(BoxDialogJson(box));
  ++openBoxes_;
  for (;;) {
    const auto answered = answers_.find(id);
    if (answered != answers_.end()) {
      const int answer = answered->second;
      answers_.erase(answered);
      --openBoxes_;
      return answer;
    }
    Dispatch(NextEvent(), false);
  }
}

void WebWindowSystem::RunMessageLoop() {
  running_ = true;
  quit_ = false;
  while (!quit_) {
    Dispatch(NextEvent(), openBoxes_ == 0);
  }
  running_ = false;
}

void WebWindowSystem::QuitMessageLoop() {
  if (running_) {
    quit_ = true;
  }
}

PageEvent WebWindowSystem::NextEvent() {
  PageEvent event;
  while (!page_.TakeEvent(event)) {
    page_.AwaitEvents();
  }
  return event;
}

FormWindow* WebWindowSystem::WindowOf(int32_t id) const {
  const auto found = windows_.find(id);
  return found != windows_.end() ? found->second : nullptr;
}

void WebWindowSystem::Dispatch(const PageEvent& event, bool inputTaken) {
  switch (event.Kind) {
    case PageEvent::AlarmRang: {
      const int64_t begun = NowNs();
      if (alarms_.Ring(event.Target, event.A)) {
        page_.NoteRing(NowNs() - begun);
      }
      return;
    }
    case PageEvent::BoxAnswered:
      answers_[event.Target] = event.A;
      return;
    case PageEvent::RevealDue:
      if (FormWindow* window = WindowOf(event.Target)) {
        window->Reveal();
      }
      return;
    default:
      break;
  }
  FormWindow* window = WindowOf(event.Target);
  if (!inputTaken || window == nullptr) {
    return;
  }
  switch (event.Kind) {
    case PageEvent::MouseMoved:
      window->MouseMoved(event.C, event.A, event.B);
      break;
    case PageEvent::CommandChosen:
      window->CommandChosen(event.A);
      break;
    case PageEvent::CloseRequested:
      window->CloseRequested();
      break;
    default:
      break;
  }
}

}  // namespace platform::web
