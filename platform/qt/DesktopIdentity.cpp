#include "platform/qt/DesktopIdentity.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <iterator>

namespace platform::qt {

namespace {

const int kBuiltInSizes[] = {32, 48, 64, 128, 256};

QIcon BuiltInIcon() {
  QIcon icon;
  for (const int size : kBuiltInSizes) {
    icon.addFile(QStringLiteral(":/rondalin/icons/rondalin-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QImage Drawing(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QString DesktopEntryId() {
  return QStringLiteral(RONDALIN_APP_ID);
}

QString X11WindowClass() {
  return QStringLiteral(RONDALIN_WINDOW_CLASS);
}

QIcon GameIcon() {
  QIcon builtIn = BuiltInIcon();
  const QIcon themed = QIcon::fromTheme(DesktopEntryId());
  if (themed.isNull()) {
    return builtIn;
  }
  // The game's own install puts these same pictures into the hicolor theme,
  // whose 256 pixel folder also serves sizes from 64 up: the toolkit then
  // draws the 128 pixel icon by shrinking the 256 pixel one instead of
  // taking the picture drawn for 128. Only a theme that draws the icon its
  // own way gets the theme's drawing.
  const int largest = kBuiltInSizes[std::size(kBuiltInSizes) - 1];
  return Drawing(themed, largest) == Drawing(builtIn, largest) ? builtIn : themed;
}

void TakeDesktopIdentity() {
  // The toolkit names the Wayland app id after the entry, and takes the
  // class of WM_CLASS from the application's name, which would otherwise be
  // the file name the program was started by: "rondalin" through the
  // installed command, "Rondalin" from the build folder.
  QGuiApplication::setDesktopFileName(DesktopEntryId());
  QCoreApplication::setApplicationName(X11WindowClass());
  QGuiApplication::setWindowIcon(GameIcon());
}

}  // namespace platform::qt
