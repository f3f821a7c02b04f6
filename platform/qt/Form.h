#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"
#include "platform/qt/Object.h"

class TCanvas;
class TMainMenu;
class FormWindow;

// A top-level window with a menu bar and a client area the program draws
// on. Events come from the message loop; every handler call is guarded so
// that an exception is shown and the loop goes on.
class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;

  // Outer position and size, frame and menu bar included where the window
  // system lets a program set them.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetCaption(const std::string& caption);
  // The colour newly exposed parts of the client area are erased with.
  void SetColor(TColor color);
  // Shown as the window's menu bar; the form does not own the menu.
  void SetMenu(TMainMenu* menu);

  int32_t ClientWidth() const;
  int32_t ClientHeight() const;

  // Draws on the client area: clipped to the repainted part during OnPaint,
  // shown on screen promptly when used outside it.
  TCanvas* Canvas();

  // Asks the application to end when this is the main form.
  void Close();

  void Show();
  void Hide();

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TMouseMoveEvent OnMouseMove;

  // The toolkit window, for the layer's own code and its tests.
  FormWindow* Window() const { return window_.get(); }

  // Raised by the application object around the form's life.
  void DoCreate();
  void DoDestroy();

 private:
  friend class FormWindow;
  friend class ClientArea;
  void Activated();
  void Painted();
  void MouseMoved(TShiftState shift, int x, int y);

  std::unique_ptr<FormWindow> window_;
  bool activated_ = false;
  bool destroyed_ = false;
};
