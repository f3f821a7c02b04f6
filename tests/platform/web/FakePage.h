#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/web/Page.h"

// A page in memory for the web backend's loops: it records what the
// program asked of it and hands out the events a test queued. A test says
// what "the player" does when a box opens, through OnBoxOpened, and what
// happens while the program waits, through OnIdle; waiting with nothing
// queued after that is a fault of the test or of the loop, and throws
// rather than hang.
class FakePage : public platform::web::Page {
 public:
  struct Window {
    int32_t Width = 0;  // outer size
    int32_t Height = 0;
    std::string Caption;
    std::string Menu;
    bool Visible = false;
    int Reveals = 0;
    // Every Present, in order: x, y, width, height and the bytes.
    struct Put {
      int32_t X, Y, Width, Height;
      std::vector<uint8_t> Rgba;
    };
    std::vector<Put> Puts;
  };

  // The menu bar's height, taken off the outer height when a menu is set.
  static constexpr int32_t MenuHeight = 22;

  int32_t MakeWindow() override;
  void DestroyWindow(int32_t window) override { Windows.erase(window); }
  void SetBounds(int32_t window, int32_t, int32_t, int32_t width, int32_t height) override;
  void SetCaption(int32_t window, const std::string& caption) override {
    Windows[window].Caption = caption;
  }
  void SetColor(int32_t, platform::TColor) override {}
  void SetMenu(int32_t window, const std::string& menuJson) override {
    Windows[window].Menu = menuJson;
  }
  platform::web::ClientSize ClientSizeOf(int32_t window) override;
  void Reveal(int32_t window) override;
  void Hide(int32_t window) override { Windows[window].Visible = false; }
  void Present(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
               const uint8_t* rgba) override;
  void SetAlarm(int32_t alarm, int32_t serial, int32_t milliseconds) override;
  void CancelAlarm(int32_t alarm) override { Alarms.erase(alarm); }
  int32_t OpenBox(const std::string& boxJson) override;
  void Post(const platform::web::PageEvent& event) override { Queue.push_back(event); }
  bool TakeEvent(platform::web::PageEvent& event) override;
  void AwaitEvents() override;
  void NoteRing(int64_t nanoseconds) override { Rings.push_back(nanoseconds); }
  void Ended(int exitCode, const std::string&) override { ExitCode = exitCode; }

  // What the player does.
  void Push(platform::web::PageEvent event) { Queue.push_back(event); }
  // The timeout of an alarm runs out: its ring is queued with the serial
  // it was set with.
  void RunOut(int32_t alarm);

  std::map<int32_t, Window> Windows;
  struct PendingAlarm {
    int32_t Serial;
    int32_t Milliseconds;
  };
  std::map<int32_t, PendingAlarm> Alarms;
  std::vector<std::string> Boxes;  // the JSON of every box opened, in order
  std::function<void(int32_t box)> OnBoxOpened;
  std::function<void()> OnIdle;
  std::deque<platform::web::PageEvent> Queue;
  std::vector<int64_t> Rings;
  int Waits = 0;
  int ExitCode = -1;

 private:
  int32_t lastWindow_ = 0;
  int32_t lastBox_ = 0;
};
