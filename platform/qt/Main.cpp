#include <QApplication>

#include "platform/forms/Application.h"
#include "platform/forms/WinMain.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/Title.h"

int main(int argc, char** argv) {
  QApplication toolkit(argc, argv);
  platform::qt::QtWindowSystem windows;
  platform::InstallWindowSystem(&windows);
  platform::TApplication application(
      platform::qt::TitleFromExecutablePath(QCoreApplication::applicationFilePath().toStdString()));
  const int result = platform::WinMain();
  // Shutting down: forms are hidden and destroyed while the toolkit lives.
  application.DestroyForms();
  return result;
}
