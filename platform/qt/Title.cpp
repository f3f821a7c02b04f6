#include "platform/qt/Title.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

namespace platform::qt {

std::string TitleFromExecutablePath(const std::string& path) {
  QString name = QFileInfo(QString::fromStdString(path)).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    name.truncate(dot);
  }
  if (name.size() > 1) {
    name = name.left(1) + name.mid(1).toLower();
  }
  return name.toStdString();
}

std::string ApplicationTitle() {
  return TitleFromExecutablePath(QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace platform::qt
