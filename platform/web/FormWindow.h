#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/forms/WindowSystem.h"
#include "platform/web/Page.h"

namespace platform::web {

// A form's window on the page: an HTML menu bar over a canvas whose pixels
// are the client area's, one canvas pixel to one client pixel. The outer
// size is the menu bar and the canvas; the page's own title shows the
// caption. The window appears from the message loop, where it is painted
// whole; afterwards only changed rectangles are put on the canvas.
class FormWindow : public NativeWindow {
 public:
  // Registers itself in windows under the page's id for it, for as long as
  // it lives.
  FormWindow(Page& page, WindowEvents& events, std::map<int32_t, FormWindow*>& windows);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetCaption(const std::string& caption) override;
  void SetColor(TColor color) override;
  void SetMenu(const MenuRequest* menu) override;
  int32_t ClientWidth() const override { return client_.Width; }
  int32_t ClientHeight() const override { return client_.Height; }
  void Show() override;
  void Hide() override;
  void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) override;

  int32_t Id() const { return id_; }

  // What the message loop hands on from the page.
  void Reveal();
  // held: PageEvent::Held bits.
  void MouseMoved(int32_t held, int32_t x, int32_t y);
  void CommandChosen(int32_t command);
  void CloseRequested();

 private:
  void MeasureClient();
  void Present(const TRect& area);

  Page& page_;
  WindowEvents& events_;
  std::map<int32_t, FormWindow*>& windows_;
  int32_t id_;
  ClientSize client_;
  bool wantVisible_ = false;
  bool revealed_ = false;
  std::vector<uint8_t> rgba_;  // reused: a tick presents a few small areas
};

}  // namespace platform::web
