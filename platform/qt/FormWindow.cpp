#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "platform/forms/Form.h"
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

// Pointer coordinates travel as signed 16-bit values, as on the platform the
// program was written for.
int ToPointerCoordinate(int v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

}  // namespace

ClientArea::ClientArea(WindowEvents& events) : events_(events) {
  // Only the newly exposed part is repainted when the window grows, as the
  // program expects; what it drew before stays.
  setAttribute(Qt::WA_StaticContents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void ClientArea::ShowDrawn(const TRect& area) {
  const QRect r = ToQRect(area);
  drawnOutsidePaint_ += r;
  update(r);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  events_.Resized(width(), height());
}

void ClientArea::paintEvent(QPaintEvent* event) {
  const QRegion requested = event->region() - drawnOutsidePaint_;
  drawnOutsidePaint_ = QRegion();
  if (!requested.isEmpty()) {
    events_.Paint(ToTRect(requested.boundingRect() & rect()));
  }
  const PixelBitmap& pixels = events_.Pixels();
  const QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                     static_cast<qsizetype>(pixels.Width()) * 4, QImage::Format_RGB32);
  QPainter painter(this);
  for (const QRect& r : event->region()) {
    painter.drawImage(r, image, r);
  }
  // Past the pixels a surface within the picture caps holds, the window
  // shows the form's colour (the palette FormWindow::SetColor set).
  for (const QRect& r : event->region() - image.rect()) {
    painter.fillRect(r, palette().color(QPalette::Window));
  }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  events_.MouseMoved(ShiftOf(*event), ToPointerCoordinate(p.x()), ToPointerCoordinate(p.y()));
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

void FormWindow::SetMenu(const TMainMenu* menu) {
  setMenuBar(menu != nullptr ? BuildMenuBar(*menu, this) : nullptr);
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

void FormWindow::ShowDrawn(const TRect& area) {
  client_->ShowDrawn(area);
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

FormWindow* FormWindowOf(const TForm& form) {
  return dynamic_cast<FormWindow*>(form.Window());
}

}  // namespace platform::qt
