#include "platform/qt/PaintableScreen.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QWindow>

namespace platform::qt {

std::optional<std::string> UnpaintableScreenReason() {
  // Made as the program's own windows are: raster, the default format, on
  // the primary screen. Created but never shown.
  QWindow probe;
  probe.setSurfaceType(QSurface::RasterSurface);
  probe.resize(1, 1);
  probe.create();
  QBackingStore store(&probe);
  store.resize(QSize(1, 1));
  store.beginPaint(QRegion(0, 0, 1, 1));
  QPaintDevice* device = store.paintDevice();
  const bool paints = device != nullptr && device->paintEngine() != nullptr;
  store.endPaint();
  if (paints) {
    return std::nullopt;
  }
  const QScreen* screen = probe.screen();
  const std::string depth = screen != nullptr ? std::to_string(screen->depth()) : "unknown";
  return "the toolkit cannot paint on this screen of depth " + depth +
         "; screens of depth 16 or 24 work";
}

}  // namespace platform::qt
