#include <QApplication>

#include "platform/qt/Application.h"
#include "platform/qt/Main.h"

int main(int argc, char** argv) {
  QApplication toolkit(argc, argv);
  TApplication application(QCoreApplication::applicationFilePath().toStdString());
  const int result = WinMain();
  // Shutting down: forms are hidden and destroyed while the toolkit lives.
  application.DestroyForms();
  return result;
}
