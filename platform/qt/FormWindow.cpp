#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/Canvas.h"
#include "platform/qt/Form.h"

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

// Pointer coordinates travel as signed 16-bit values, as on the platform the
// program was written for.
int ToPointerCoordinate(int v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

}  // namespace

ClientArea::ClientArea(TForm& form)
    : form_(form), dc_(CreateCompatibleDC(nullptr)), canvas_(std::make_unique<TCanvas>()) {
  // Only the newly exposed part is repainted when the window grows, as the
  // program expects; what it drew before stays.
  setAttribute(Qt::WA_StaticContents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  canvas_->Handle = dc_;
  SetChangeListener(dc_, [this](const TRect& area) { Drawn(area); });
  Resurface(0, 0);
  ResizePresentation();
}

ClientArea::~ClientArea() {
  SetChangeListener(dc_, {});
  DeleteDC(dc_);
  DeleteObject(surface_);
}

const PixelBitmap* ClientArea::Surface() const {
  return SelectedPixels(dc_);
}

void ClientArea::Resurface(int32_t width, int32_t height) {
  // A window past the picture caps keeps a surface of the top-left part
  // they allow; the rest shows the erase colour.
  const PixelSize size = SizeWithinCaps(width, height);
  const HBITMAP fresh = CreateCompatibleBitmap(dc_, size.Width, size.Height);
  if (!fresh) {
    return;  // no memory for it: the old surface stays, clipped the same way
  }
  PixelBitmap* to = BitmapPixels(fresh);
  to->Fill(eraseColor_);
  if (const PixelBitmap* from = surface_ ? BitmapPixels(surface_) : nullptr) {
    const int32_t w = std::min(from->Width(), to->Width());
    const int32_t h = std::min(from->Height(), to->Height());
    for (int32_t y = 0; y < h; ++y) {
      std::memcpy(to->Row(y), from->Row(y), sizeof(uint32_t) * static_cast<size_t>(w));
    }
  }
  SelectObject(dc_, fresh);
  if (surface_) {
    DeleteObject(surface_);
  }
  surface_ = fresh;
}

void ClientArea::ResizePresentation() {
  const PixelBitmap& surface = *SelectedPixels(dc_);
  // Null when memory runs out; the paint then shows the erase colour.
  opaque_ = QImage(surface.Width(), surface.Height(), QImage::Format_RGB32);
  CopyOpaque(opaque_, surface, TRect{0, 0, surface.Width(), surface.Height()});
}

void ClientArea::Show(const QRect& area) {
  drawnOutsidePaint_ += area;
  update(area);
}

void ClientArea::Drawn(const TRect& area) {
  if (inPaint_) {
    return;  // shown when the paint event ends
  }
  // The program redraws the whole field every tick; the window system gets
  // only the pixels that came out different.
  const PixelBitmap& surface = *SelectedPixels(dc_);
  for (const TRect& r : ChangedParts(dc_)) {
    CopyOpaque(opaque_, surface, r);
    if (!presentWholeDrawings_) {
      Show(ToQRect(r));
    }
  }
  if (presentWholeDrawings_) {
    Show(ToQRect(area));
  }
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Resurface(width(), height());
  ResizePresentation();
}

void ClientArea::paintEvent(QPaintEvent* event) {
  const QRegion requested = event->region() - drawnOutsidePaint_;
  drawnOutsidePaint_ = QRegion();
  if (!requested.isEmpty()) {
    PixelBitmap* pixels = SelectedPixels(dc_);
    const TRect area = ToTRect(requested.boundingRect() & rect());
    // The window system erases what it exposes before the program paints.
    for (int32_t y = std::max(area.Top, 0); y < std::min(area.Bottom, pixels->Height()); ++y) {
      uint32_t* row = pixels->Row(y);
      std::fill(row + std::max(area.Left, 0), row + std::min(area.Right, pixels->Width()),
                eraseColor_);
    }
    SetClipRect(dc_, area);
    inPaint_ = true;
    form_.Painted();
    inPaint_ = false;
    SetClipRect(dc_, std::nullopt);
    CopyOpaque(opaque_, *SelectedPixels(dc_), area);
  }
  QPainter painter(this);
  const QRegion shown = event->region() & opaque_.rect();
  for (const QRect& r : shown) {
    painter.drawImage(r, opaque_, r);
  }
  for (const QRect& r : event->region() - shown) {
    painter.fillRect(r, QColor::fromRgb(eraseColor_));
  }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  form_.MouseMoved(ShiftOf(*event), ToPointerCoordinate(p.x()), ToPointerCoordinate(p.y()));
}

FormWindow::FormWindow(TForm& form) : form_(form), client_(new ClientArea(form)) {
  setCentralWidget(client_);
}

void FormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Before the first paint, and only ever once.
  form_.Activated();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The window stays until the message loop ends; the application hides it.
  event->ignore();
  form_.Close();
}
