#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/forms/WindowSystem.h"

namespace platform::win32 {

class MenuBar;

// A form's window: a registered class with the overlapping frame (caption,
// system menu, sizing border, minimise and maximise), its menu bar, and a
// client area that shows the form's pixels with SetDIBitsToDevice. Windows
// sizes the frame itself, so the bounds given are the outer ones. On a
// scaled display the form's pixels and bounds are game pixels, each shown
// as a block of screen pixels by StretchDIBits (see PixelScale.h).
class FormWindow : public NativeWindow {
 public:
  explicit FormWindow(WindowEvents& events);
  ~FormWindow() override;

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetCaption(const std::string& caption) override;
  void SetColor(TColor color) override;
  void SetMenu(const MenuRequest* menu) override;
  int32_t ClientWidth() const override { return clientWidth_; }
  int32_t ClientHeight() const override { return clientHeight_; }
  void Show() override;
  void Hide() override;
  void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) override;

  HWND Handle() const { return window_; }
  // The accelerators of its menu bar, for the message loop; null for none.
  HACCEL Accelerators() const;

  // The form window a window handle belongs to, or null when it is not one.
  static FormWindow* FromHandle(HWND window);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Respond(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Present(HDC dc, const RECT& area) const;
  void MeasureClient();
  // Puts the window at left, top (screen pixels), the bounds' size scaled.
  void PlaceScaled(int left, int top);
  // Narrows the window so that the client area holds whole game pixels.
  void TrimToWholePixels();
  void ShowNow();

  WindowEvents& events_;
  HWND window_ = nullptr;
  std::unique_ptr<MenuBar> menu_;
  // The client size the form was last told. A minimised window keeps the
  // size it had: the program's field does not shrink to nothing meanwhile.
  int32_t clientWidth_ = 0;
  int32_t clientHeight_ = 0;
  // Screen pixels a side of one game pixel, and the bounds last set, in
  // game pixels.
  int scale_ = 1;
  RECT bounds_{};
  bool wantVisible_ = false;
  bool everShown_ = false;
};

}  // namespace platform::win32
