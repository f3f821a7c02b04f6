#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Types.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Object.h"
#include "platform/forms/WindowSurface.h"
#include "platform/forms/WindowSystem.h"

namespace platform {

class TCanvas;

// A top-level window with a menu bar and a client area the program draws
// on, made on the installed window system. Events come from the message
// loop; every one is guarded so that an exception is shown and the loop goes
// on.
class TForm : public TObject, private WindowEvents {
 public:
  TForm();
  ~TForm() override;

  // Outer position and size, frame and menu bar included where the window
  // system lets a program set them.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetCaption(const std::string& caption);
  // The colour newly exposed parts of the client area are erased with.
  void SetColor(TColor color);
  // Shown as the window's menu bar; the form does not own the menu, which
  // stays alive and unchanged while shown. nullptr removes the bar.
  void SetMenu(TMainMenu* menu);

  int32_t ClientWidth() const;
  int32_t ClientHeight() const;

  // Draws on the client area: clipped to the repainted part during OnPaint,
  // shown on screen promptly when used outside it.
  TCanvas* Canvas();

  // Runs OnCloseRequest, or hides the form when nobody set one.
  void Close();

  void Show();
  void Hide();
  // Shown and not hidden since, whatever the window system did to the
  // window meanwhile (minimised, covered).
  bool Showing() const { return showing_; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TMouseMoveEvent OnMouseMove;
  // Set by the application that owns the form, to end the program when
  // its main form closes.
  TNotifyEvent OnCloseRequest;

  // Raised by the application object around the form's life.
  void DoCreate();
  void DoDestroy();

  // The window system's window, for backends and their tests.
  NativeWindow* Window() const { return window_.get(); }
  // The client area's pixels as the window shows them.
  const PixelBitmap& ClientPixels() const { return surface_.Pixels(); }

 private:
  // Raised by the window.
  void Resized(int32_t clientWidth, int32_t clientHeight) override;
  void Activated() override;
  void Paint(const TRect& area) override;
  void MouseMoved(TShiftState shift, int x, int y) override;
  void CloseRequested() override;
  void CommandChosen(int command) override;
  const PixelBitmap& Pixels() const override { return surface_.Pixels(); }

  WindowSurface surface_;
  // Made after the surface and gone before it: the window shows its pixels.
  std::unique_ptr<NativeWindow> window_;
  // The menu bar shown, for the items behind its command ids.
  BuiltMenu menu_;
  bool activated_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
};

}  // namespace platform
