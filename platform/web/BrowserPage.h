#pragma once

#include "platform/web/Page.h"

namespace platform::web {

// The real page: every call goes to the page's host object (Module.host,
// given by the page's script when it starts the program), and the wait for
// events suspends the program (Asyncify) until the host's queue holds one.
class BrowserPage : public Page {
 public:
  int32_t MakeWindow() override;
  void DestroyWindow(int32_t window) override;
  void SetBounds(int32_t window, int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetCaption(int32_t window, const std::string& caption) override;
  void SetColor(int32_t window, TColor color) override;
  void SetMenu(int32_t window, const std::string& menuJson) override;
  ClientSize ClientSizeOf(int32_t window) override;
  void Reveal(int32_t window) override;
  void Hide(int32_t window) override;
  void Present(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
               const uint8_t* rgba) override;
  void SetAlarm(int32_t alarm, int32_t serial, int32_t milliseconds) override;
  void CancelAlarm(int32_t alarm) override;
  int32_t OpenBox(const std::string& boxJson) override;
  void Post(const PageEvent& event) override;
  bool TakeEvent(PageEvent& event) override;
  void AwaitEvents() override;
  void NoteRing(int64_t nanoseconds) override;
  void Ended(int exitCode, const std::string& failure) override;
};

}  // namespace platform::web
