/*
 * Plays the window system in memory, with the test in charge of time, events and answers. Windows
 * and alarms belong to whoever asked for them; the system keeps plain pointers that their
 * destructors take out again, so it must outlive them. Drawing reaches a window's Screen by
 * copying from the form's pixels. Alarms note a due time on the simulated clock, and ring when
 * Advance carries the clock there.
 */
#include "tests/support/FakeWindowSystem.h"

#include <algorithm>

#include "platform/base/Exception.h"

using namespace platform;

FakeWindowSystem::Window::~Window() {
  auto& all = system_.windows_;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void FakeWindowSystem::Window::SetBounds(int32_t, int32_t, int32_t width, int32_t height) {
  Width = width;
  Height = height - MenuHeight;
  // The screen starts afresh at each new size, losing what was shown. The sizes are stored before
  // the event is raised, so a handler that asks for them gets the new ones.
  Screen = PixelBitmap(std::max(Width, 0), std::max(Height, 0));
  Events.Resized(Width, Height);
}

namespace {

// Copies area of the form's pixels onto the screen, as far as both reach.
void PutOnScreen(PixelBitmap& screen, const PixelBitmap& pixels, const TRect& area) {
  // The form's pixels need not match the screen in size, so the copy stops at the smaller of the
  // two.
  const int32_t right = std::min({area.Right, screen.Width(), pixels.Width()});
  const int32_t bottom = std::min({area.Bottom, screen.Height(), pixels.Height()});
  for (int32_t y = std::max(area.Top, 0); y < bottom; ++y) {
    for (int32_t x = std::max(area.Left, 0); x < right; ++x) {
      screen.SetPixel(x, y, pixels.Pixel(x, y));
    }
  }
}

// Searches depth first and returns the first match. A submenu whose own caption matches is not
// returned, but its entries are still searched.
const MenuEntry* CommandIn(const std::vector<MenuEntry>& entries, const std::string& caption) {
  for (const MenuEntry& entry : entries) {
    if (entry.Kind == MenuEntryKind::Command && entry.Caption == caption) {
      return &entry;
    }
    if (const MenuEntry* inner = CommandIn(entry.Items, caption)) {
      return inner;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<int> FakeWindowSystem::Window::CommandCaptioned(const std::string& caption) const {
  const MenuEntry* entry = Menu ? CommandIn(Menu->Menus, caption) : nullptr;
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->Command;
}

void FakeWindowSystem::Window::ShowDrawn(const TRect& drawn, std::span<const TRect> changed) {
  Drawn.push_back(drawn);
  Changed.emplace_back(changed.begin(), changed.end());
  // Only the changed parts are copied, so a pixel drawn but not reported as changed keeps its old
  // colour on Screen.
  for (const TRect& area : changed) {
    PutOnScreen(Screen, Events.Pixels(), area);
  }
}

void FakeWindowSystem::Window::Expose() {
  Exposed = true;
  const TRect all{0, 0, Width, Height};
  // The form has to paint before its pixels are copied.
  Events.Paint(all);
  PutOnScreen(Screen, Events.Pixels(), all);
}

void FakeWindowSystem::Window::SetMenu(const MenuRequest* menu) {
  Menu = menu != nullptr ? std::make_unique<MenuRequest>(*menu) : nullptr;
}

void FakeWindowSystem::Window::Show() {
  Visible = true;
  Events.Activated();
}

FakeWindowSystem::FakeAlarm::~FakeAlarm() {
  auto& all = system_.alarms_;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void FakeWindowSystem::FakeAlarm::Set(int32_t milliseconds) {
  // Throws before anything is recorded, so a failed Set leaves the alarm as it was.
  if (system_.FailAlarmSets) {
    throw Exception("No timer left");
  }
  Sets.push_back(milliseconds);
  Pending = true;
  // Widened before multiplying: 5000 ms is 5,000,000,000 ns, too much for 32 bits.
  DueNs = system_.NowNs() + int64_t{milliseconds} * 1'000'000;
}

FakeWindowSystem::FakeWindowSystem() {
  // The default answer needs a box with at least one button.
  AnswerBox = [](const BoxRequest& box) { return box.Buttons.front().Answer; };
  InstallWindowSystem(this);
}

FakeWindowSystem::~FakeWindowSystem() {
  InstallWindowSystem(nullptr);
}

std::unique_ptr<NativeWindow> FakeWindowSystem::MakeWindow(WindowEvents& events) {
  auto window = std::make_unique<Window>(*this, events);
  windows_.push_back(window.get());
  return window;
}

std::unique_ptr<Alarm> FakeWindowSystem::MakeAlarm(std::function<void()> ring) {
  auto alarm = std::make_unique<FakeAlarm>(*this, std::move(ring));
  alarms_.push_back(alarm.get());
  return alarm;
}

int FakeWindowSystem::ShowBox(const BoxRequest& box) {
  Boxes.push_back(box);
  // A copy: the answer may set the answer of a box it opens in turn.
  const std::function<int(const BoxRequest&)> answer = AnswerBox;
  return answer(box);
}

void FakeWindowSystem::RunMessageLoop() {
  // Cleared on entry, so a quit asked for before the loop starts has no effect.
  quit_ = false;
  running_ = true;
  while (!quit_ && LoopBody) {
    LoopBody();
  }
  running_ = false;
}

void FakeWindowSystem::Advance(int64_t ns) {
  const int64_t end = nowNs_ + ns;
  // Looks through all alarms again after each ring, since a ring may set, cancel, add or remove
  // some. An alarm that sets itself for 10 ms at each ring rings at 10, 20 and 30 during an
  // advance of 35 ms. One that keeps setting itself for no longer than RingEarlyNs would never let
  // this end.
  while (true) {
    FakeAlarm* next = nullptr;
    for (FakeAlarm* a : alarms_) {
      if (a->Pending && a->DueNs - RingEarlyNs <= end &&
          (next == nullptr || a->DueNs < next->DueNs)) {
        next = a;
      }
    }
    if (next == nullptr) {
      break;
    }
    // The clock moves to the ring time first, so a Set made while ringing counts from there. The
    // max keeps it from running backwards when the early ring time has already passed.
    nowNs_ = std::max(nowNs_, next->DueNs - RingEarlyNs);
    // Cleared before the ring; clearing it afterwards would undo a Set made by the ring itself.
    next->Pending = false;
    next->Ring();
  }
  nowNs_ = end;
}
