#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/WindowSystem.h"

// A window system in memory for tests of the form library and the program
// without a toolkit: windows record what was asked of them and raise events
// when a test says so, alarms ring when the test moves the clock past them,
// and boxes are answered by a function the test sets. Installs itself for
// its lifetime.
class FakeWindowSystem : public platform::WindowSystem {
 public:
  class Window : public platform::NativeWindow {
   public:
    Window(FakeWindowSystem& system, platform::WindowEvents& events)
        : Events(events), system_(system) {}
    ~Window() override;

    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetCaption(const std::string& caption) override { Caption = caption; }
    void SetColor(platform::TColor color) override { Color = color; }
    void SetMenu(const platform::MenuRequest* menu) override;
    int32_t ClientWidth() const override { return Width; }
    int32_t ClientHeight() const override { return Height; }
    void Show() override;
    void Hide() override { Visible = false; }
    void ShowDrawn(const platform::TRect& drawn, std::span<const platform::TRect> changed) override;

    // The window system asks for the whole client area to be drawn, as a
    // real one does when the window first comes on screen, and shows it.
    void Expose();
    // The id of the command with this caption, "&" marks and all, at any
    // depth of the menu bar last set, as a window system reports a choice
    // of it; none without such a command or a menu bar.
    std::optional<int> CommandCaptioned(const std::string& caption) const;

    platform::WindowEvents& Events;
    std::string Caption;
    platform::TColor Color = 0;
    // A copy of the menu bar last set; null for none.
    std::unique_ptr<platform::MenuRequest> Menu;
    // The client size: the outer size less a frame and menu bar of MenuHeight.
    int32_t Width = 0;
    int32_t Height = 0;
    bool Visible = false;
    // Every ShowDrawn in order: the area drawn, and the parts that changed.
    std::vector<platform::TRect> Drawn;
    std::vector<std::vector<platform::TRect>> Changed;
    // What the window shows: the pixels as the last Paint or ShowDrawn put
    // them on screen, the client size.
    platform::PixelBitmap Screen;
    bool Exposed = false;

    static constexpr int32_t MenuHeight = 20;

   private:
    FakeWindowSystem& system_;
  };

  class FakeAlarm : public platform::Alarm {
   public:
    FakeAlarm(FakeWindowSystem& system, std::function<void()> ring)
        : system_(system), Ring(std::move(ring)) {}
    ~FakeAlarm() override;
    void Set(int32_t milliseconds) override;
    void Cancel() override { Pending = false; }
    // Rings now, set or not: the ring of a real alarm may already be queued
    // when it is cancelled.
    void RingLate() { Ring(); }

    bool Pending = false;
    int64_t DueNs = 0;
    std::vector<int32_t> Sets;  // every Set, in order

   private:
    friend class FakeWindowSystem;
    FakeWindowSystem& system_;
    std::function<void()> Ring;
  };

  FakeWindowSystem();
  ~FakeWindowSystem() override;

  std::unique_ptr<platform::NativeWindow> MakeWindow(platform::WindowEvents& events) override;
  std::unique_ptr<platform::Alarm> MakeAlarm(std::function<void()> ring) override;
  int ShowBox(const platform::BoxRequest& box) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override { quit_ = true; }
  int64_t NowNs() const override { return nowNs_; }

  // Moves the clock on, ringing every alarm that falls due on the way, in
  // order of due time.
  void Advance(int64_t ns);
  // Alarms ring this long before the time they were set for, as real timers
  // sometimes do.
  int64_t RingEarlyNs = 0;
  // An alarm's Set throws Exception("No timer left"), as a window system
  // out of timers does.
  bool FailAlarmSets = false;

  // Answers each box; by default the box's first button.
  std::function<int(const platform::BoxRequest&)> AnswerBox;
  std::vector<platform::BoxRequest> Boxes;  // every box shown, in order

  // Run by RunMessageLoop until QuitMessageLoop; by default nothing, so the
  // loop ends at once.
  std::function<void()> LoopBody;

  std::vector<Window*> Windows() const { return windows_; }
  std::vector<FakeAlarm*> Alarms() const { return alarms_; }
  bool LoopRunning() const { return running_; }

 private:
  friend class Window;
  friend class FakeAlarm;
  int64_t nowNs_ = 1'000'000'000;
  bool quit_ = false;
  bool running_ = false;
  std::vector<Window*> windows_;
  std::vector<FakeAlarm*> alarms_;
};
