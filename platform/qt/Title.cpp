#include "platform/qt/Title.h"

#include <QCoreApplication>
#include <QString>

#include "platform/forms/Title.h"

namespace platform::qt {

std::string TitleFromExecutablePath(const std::string& path) {
  // Through the toolkit's own text first, as the path comes from it: a byte
  // that is no UTF-8 reads as the replacement character there too.
  return platform::TitleFromExecutablePath(
      QString::fromStdString(path).toStdString(),
      [](const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); });
}

std::string ApplicationTitle() {
  return TitleFromExecutablePath(QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace platform::qt
