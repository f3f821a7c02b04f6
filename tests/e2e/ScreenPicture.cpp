#include "tests/e2e/ScreenPicture.h"

#include <QByteArray>
#include <stdexcept>

QImage ScreenPicture(const std::string& png, const std::string& tool) {
  const QImage image =
      QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
  if (image.isNull()) {
    throw std::runtime_error(tool + " gave no readable picture");
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}
