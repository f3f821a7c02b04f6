#include <QApplication>
#include <memory>

#include "platform/forms/Application.h"
#include "platform/forms/WinMain.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/Title.h"
#include "platform/qt/ToolkitStart.h"

int main(int argc, char** argv) {
  // The program ignores its command line: the toolkit is given the
  // program's name and nothing else, so none of its own options (platform,
  // plugin folder, display, geometry, style...) can be set from outside.
  // Both outlive the toolkit, which keeps references to them.
  char fallbackName[] = "Rondalin";
  char* toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int toolkitArgc = 1;
  const std::unique_ptr<QApplication> toolkit =
      platform::qt::StartToolkit(toolkitArgc, toolkitArgv);
  platform::qt::QtWindowSystem windows;
  platform::InstallWindowSystem(&windows);
  platform::TApplication application(
      platform::qt::TitleFromExecutablePath(QCoreApplication::applicationFilePath().toStdString()));
  const int result = platform::WinMain();
  // Shutting down: forms are hidden and destroyed while the toolkit lives.
  application.DestroyForms();
  return result;
}
