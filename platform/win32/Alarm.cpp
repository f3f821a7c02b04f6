#include "platform/win32/Alarm.h"

#include <cstdint>

#include "platform/base/Exception.h"
#include "platform/win32/WindowClass.h"

namespace platform::win32 {

namespace {
constexpr wchar_t kClassName[] = L"RondalinAlarms";
}  // namespace

// One alarm: a timer id on the owner's window.
class Win32Alarm : public Alarm {
 public:
  Win32Alarm(Alarms& owner, UINT_PTR id, std::function<void()> ring);
  ~Win32Alarm() override;

  void Set(int32_t milliseconds) override;
  void Cancel() override;

 private:
  friend class Alarms;
  void Ring();

  Alarms& owner_;
  UINT_PTR id_;
  std::function<void()> ring_;
  // A WM_TIMER already taken from the queue may still arrive after Cancel.
  bool armed_ = false;
};

Alarms::Alarms() {
  RegisterWindowClass(kClassName, &Alarms::Procedure);
  window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) {
    throw Exception("Cannot make the timer window");
  }
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Alarms::~Alarms() {
  DestroyWindow(window_);
}

std::unique_ptr<Alarm> Alarms::Make(std::function<void()> ring) {
  return std::make_unique<Win32Alarm>(*this, ++lastId_, std::move(ring));
}

LRESULT CALLBACK Alarms::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    if (Alarms* alarms = OwnerOf<Alarms>(window)) {
      alarms->Ring(wParam);
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Alarms::Ring(UINT_PTR id) {
  const auto found = alarms_.find(id);
  if (found == alarms_.end()) {
    KillTimer(window_, id);  // a timer whose alarm is gone
    return;
  }
  found->second->Ring();
}

Win32Alarm::Win32Alarm(Alarms& owner, UINT_PTR id, std::function<void()> ring)
    : owner_(owner), id_(id), ring_(std::move(ring)) {
  owner_.alarms_[id_] = this;
}

Win32Alarm::~Win32Alarm() {
  Cancel();
  owner_.alarms_.erase(id_);
}

void Win32Alarm::Set(int32_t milliseconds) {
  // Windows makes anything shorter than USER_TIMER_MINIMUM (10 ms) that
  // long; the timers' schedule allows for a late ring.
  const UINT wait = milliseconds > 0 ? static_cast<UINT>(milliseconds) : 0;
  if (SetTimer(owner_.window_, id_, wait, nullptr) == 0) {
    throw Exception("Cannot set a window timer");
  }
  armed_ = true;
}

void Win32Alarm::Cancel() {
  if (armed_) {
    KillTimer(owner_.window_, id_);
    armed_ = false;
  }
}

void Win32Alarm::Ring() {
  // One shot: the window timer would go on ringing at its interval.
  KillTimer(owner_.window_, id_);
  if (!armed_) {
    return;
  }
  armed_ = false;
  ring_();
}

}  // namespace platform::win32
