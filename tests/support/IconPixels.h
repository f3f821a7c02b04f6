#pragma once

#include <QImage>
#include <string>

// Where an icon's picture differs from the one it should show: empty when
// both have the same size and every pixel the same colour and opacity.
// Compared as the toolkit keeps them, colour premultiplied by opacity, so a
// fully see-through pixel matches whatever colour a file stores under it.
inline std::string IconMismatch(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) {
    return "the icon is " + std::to_string(got.width()) + " x " + std::to_string(got.height()) +
           ", not " + std::to_string(want.width()) + " x " + std::to_string(want.height());
  }
  const QImage a = got.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = want.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y) && wrong++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                QString::number(a.pixel(x, y), 16).toStdString() + ", not " +
                QString::number(b.pixel(x, y), 16).toStdString();
      }
    }
  }
  return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels differ; the first " + first;
}
