#pragma once

#include <QImage>
#include <QMainWindow>
#include <QRegion>
#include <QWidget>
#include <span>

#include "platform/base/Types.h"
#include "platform/forms/WindowSystem.h"

namespace platform::qt {

// The client area: shows the form's pixels and raises the form's paint,
// size and pointer events.
class ClientArea : public QWidget {
  Q_OBJECT

 public:
  explicit ClientArea(WindowEvents& events);

  // The pixels the window shows, for tests.
  const PixelBitmap* Surface() const { return &events_.Pixels(); }
  // True while something drawn outside a paint event waits to be shown.
  bool PresentationPending() const { return !drawnOutsidePaint_.isEmpty(); }

  // Shows what changed of a drawing soon, without asking the form to
  // paint it.
  void ShowDrawn(const TRect& drawn, std::span<const TRect> changed);
  // For measuring what showing only the changes saves: hands the toolkit
  // the whole area of every drawing, changed or not.
  void SetPresentWholeDrawings(bool whole) { presentWholeDrawings_ = whole; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ResizePresentation();
  void Show(const QRect& area);

  WindowEvents& events_;
  // What the program drew outside a paint event and asked to be shown:
  // showing it must not count as a repaint request to the program. A real
  // expose that lands inside it before it is shown is taken for it; the
  // surface already holds the program's latest drawing there, so only the
  // erase and the extra paint are skipped.
  QRegion drawnOutsidePaint_;
  // The form's pixels as the toolkit gets them. Its RGB32 format wants the
  // top byte at 0xFF, and a window system whose buffers carry alpha
  // (Wayland's do) shows our 0x00 there as fully transparent.
  QImage opaque_;
  bool presentWholeDrawings_ = false;
};

// The top-level window: menu bar above, client area below.
class FormWindow : public QMainWindow, public NativeWindow {
  Q_OBJECT

 public:
  explicit FormWindow(WindowEvents& events);

  ClientArea* Client() const { return client_; }

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetCaption(const std::string& caption) override;
  void SetColor(TColor color) override;
  void SetMenu(const MenuRequest* menu) override;
  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;
  void Show() override;
  void Hide() override;
  void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowEvents& events_;
  ClientArea* client_;
};

// The Qt window behind a window made on the Qt window system (a form's
// Window()), for tests and measurements; null for any other.
FormWindow* FormWindowOf(NativeWindow* window);

}  // namespace platform::qt
