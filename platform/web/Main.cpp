#include <exception>
#include <string>

#include "platform/base/FileBytes.h"
#include "platform/forms/Title.h"
#include "platform/forms/WinMain.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/WebWindowSystem.h"

// The program's start in the page: the page's script gives the path of the
// program's script as its name and nothing else on the command line.
int main(int argc, char** argv) {
  // The program is built without a file system: its working directory is
  // the pictures the page handed over before it started.
  platform::ReadOnlyHandedOverFiles(true);
  platform::web::BrowserPage page;
  const std::string title =
      platform::TitleFromExecutablePath(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  int exitCode = 1;
  std::string failure;
  try {
    // Forms are hidden and destroyed inside, while the window system lives.
    platform::web::WebWindowSystem windows(page);
    exitCode = platform::RunWinMain(windows, title);
  } catch (const std::exception& e) {
    // Only when the window system itself cannot start.
    failure = e.what();
  }
  page.Ended(exitCode, failure);
  return exitCode;
}
