#include <QApplication>
#include <memory>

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
  // Forms are hidden and destroyed inside, while the toolkit lives.
  platform::qt::QtWindowSystem windows;
  return platform::RunWinMain(windows, platform::qt::ApplicationTitle());
}
