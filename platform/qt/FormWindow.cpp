#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "platform/qt/MenuBar.h"

namespace platform::qt {

namespace {

QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

TRect ToTRect(const QRect& r) {
  return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

TShiftState ShiftOf(const QMouseEvent& e) {
  TShiftState s = 0;
  const Qt::KeyboardModifiers m = e.modifiers();
  if (m & Qt::ShiftModifier) {
    s |= ssShift;
  }
  if (m & Qt::AltModifier) {
    s |= ssAlt;
  }
  if (m & Qt::ControlModifier) {
    s |= ssCtrl;
  }
  if (e.buttons() & Qt::LeftButton) {
    s |= ssLeft;
  }
  if (e.buttons() & Qt::RightButton) {
    s |= ssRight;
  }
  if (e.buttons() & Qt::MiddleButton) {
    s |= ssMiddle;
  }
  return s;
}

// Copies r of our 0x00RRGGBB pixels into the toolkit's image with the top
// byte at 0xFF, as its format requires. Only what the image holds is copied.
void CopyOpaque(QImage& to, const PixelBitmap& from, const TRect& r) {
  const int32_t left = std::max(r.Left, 0);
  const int32_t right = std::min({r.Right, from.Width(), static_cast<int32_t>(to.width())});
  const int32_t bottom = std::min({r.Bottom, from.Height(), static_cast<int32_t>(to.height())});
  for (int32_t y = std::max(r.Top, 0); y < bottom; ++y) {
    const uint32_t* source = from.Row(y);
    auto* target = reinterpret_cast<QRgb*>(to.scanLine(y));
    for (int32_t x = left; x < right; ++x) {
      target[x] = source[x] | 0xFF000000U;
    }
  }
}

}  // namespace

ClientArea::ClientArea(WindowEvents& events) : events_(events) {
  // Only the newly exposed part is repainted when the window grows, as the
  // program expects; what it drew before stays.
  setAttribute(Qt::WA_StaticContents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  ResizePresentation();
}

void ClientArea::ResizePresentation() {
  const PixelBitmap& pixels = events_.Pixels();
  // Null when memory runs out; the paint then shows the form's colour.
  opaque_ = QImage(pixels.Width(), pixels.Height(), QImage::Format_RGB32);
  CopyOpaque(opaque_, pixels, TRect{0, 0, pixels.Width(), pixels.Height()});
}

void ClientArea::Show(const QRect& area) {
  drawnOutsidePaint_ += area;
  update(area);
}

void ClientArea::ShowDrawn(const TRect& drawn, std::span<const TRect> changed) {
  // The program redraws the whole field every tick; the window system gets
  // only the pixels that came out different.
  for (const TRect& r : changed) {
    CopyOpaque(opaque_, events_.Pixels(), r);
    if (!presentWholeDrawings_) {
      Show(ToQRect(r));
    }
  }
  if (presentWholeDrawings_) {
    Show(ToQRect(drawn));
  }
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  events_.Resized(width(), height());
  ResizePresentation();
}

void ClientArea::paintEvent(QPaintEvent* event) {
  const QRegion requested = event->region() - drawnOutsidePaint_;
  drawnOutsidePaint_ = QRegion();
  if (!requested.isEmpty()) {
    const TRect area = ToTRect(requested.boundingRect() & rect());
    events_.Paint(area);
    CopyOpaque(opaque_, events_.Pixels(), area);
  }
  QPainter painter(this);
  const QRegion shown = event->region() & opaque_.rect();
  for (const QRect& r : shown) {
    painter.drawImage(r, opaque_, r);
  }
  // Past the pixels a surface within the picture caps holds, the window
  // shows the form's colour (the palette FormWindow::SetColor set).
  for (const QRect& r : event->region() - shown) {
    painter.fillRect(r, palette().color(QPalette::Window));
  }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  events_.MouseMoved(ShiftOf(*event), p.x(), p.y());
}

FormWindow::FormWindow(WindowEvents& events) : events_(events), client_(new ClientArea(events)) {
  setCentralWidget(client_);
}

void FormWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The toolkit places and sizes the window without its frame; the frame the
  // window system adds goes outside.
  setGeometry(left, top, width, height);
  // The client size is asked for before the window is first shown.
  layout()->activate();
}

void FormWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void FormWindow::SetColor(TColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor::fromRgb(color));
  setPalette(p);
}

void FormWindow::SetMenu(const MenuRequest* menu) {
  setMenuBar(menu != nullptr ? new MenuBar(*menu, events_, this) : nullptr);
  layout()->activate();
}

int32_t FormWindow::ClientWidth() const {
  return client_->width();
}

int32_t FormWindow::ClientHeight() const {
  return client_->height();
}

void FormWindow::Show() {
  show();
}

void FormWindow::Hide() {
  hide();
}

void FormWindow::ShowDrawn(const TRect& drawn, std::span<const TRect> changed) {
  client_->ShowDrawn(drawn, changed);
}

void FormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  events_.Activated();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window stays until the message loop ends; the application hides it.
  event->ignore();
  events_.CloseRequested();
}

FormWindow* FormWindowOf(NativeWindow* window) {
  return dynamic_cast<FormWindow*>(window);
}

}  // namespace platform::qt
