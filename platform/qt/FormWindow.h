#pragma once

#include <QImage>
#include <QMainWindow>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "platform/Gdi.h"
#include "platform/Types.h"

class TCanvas;
class TForm;

// The client area: keeps the window's pixels in a surface bitmap held by a
// device context, so the program's canvas draws straight into what the
// toolkit shows.
class ClientArea : public QWidget {
  Q_OBJECT

 public:
  explicit ClientArea(TForm& form);
  ~ClientArea() override;

  TCanvas* Canvas() { return canvas_.get(); }
  void SetEraseColor(TColor color) { eraseColor_ = color; }
  // The pixels the window shows, for tests.
  const PixelBitmap* Surface() const;
  // True while something drawn outside a paint event waits to be shown.
  bool PresentationPending() const { return !drawnOutsidePaint_.isEmpty(); }
  // For measuring what showing only the changes saves: hands the toolkit
  // the whole area of every drawing, changed or not.
  void SetPresentWholeDrawings(bool whole) { presentWholeDrawings_ = whole; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Resurface(int32_t width, int32_t height);
  void ResizePresentation();
  void Drawn(const TRect& area);
  void Show(const QRect& area);

  TForm& form_;
  HDC dc_;
  HBITMAP surface_;
  std::unique_ptr<TCanvas> canvas_;
  TColor eraseColor_ = clBtnFace;
  // What the program drew outside a paint event and asked to be shown:
  // showing it must not count as a repaint request to the program. A real
  // expose that lands inside it before it is shown is taken for it; the
  // surface already holds the program's latest drawing there, so only the
  // erase and the extra paint are skipped.
  QRegion drawnOutsidePaint_;
  bool inPaint_ = false;
  // The surface's pixels as the toolkit gets them. Its RGB32 format wants
  // the top byte at 0xFF, and a window system whose buffers carry alpha
  // (Wayland's do) shows our 0x00 there as fully transparent.
  QImage opaque_;
  bool presentWholeDrawings_ = false;
};

// The top-level window: menu bar above, client area below.
class FormWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FormWindow(TForm& form);

  ClientArea* Client() const { return client_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TForm& form_;
  ClientArea* client_;
};
