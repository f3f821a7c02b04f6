#include "tests/e2e/WineSession.h"

#include <optional>
#include <stdexcept>

#include "tests/e2e/XSession.h"

using namespace std::chrono_literals;

namespace {

// From scripts/wine.env, through CMake; programs start through
// scripts/wine64.sh, which gives every start the same address layout.
constexpr const char* kWine64 = RONDALIN_WINE64_START;
constexpr const char* kWineServer = RONDALIN_WINESERVER;

}  // namespace

WineSession::WineSession(XSession& x, const std::filesystem::path& prefix) : x_(x) {
  std::filesystem::create_directories(prefix);
  x_.SetEnvironment("WINEPREFIX", prefix.string());
  // The game's own line in the trace shows that a start reached it.
  x_.SetEnvironment("WINEDEBUG", RONDALIN_WINEDEBUG_STARTS);
  x_.SetEnvironment("WINEDLLOVERRIDES", RONDALIN_WINEDLLOVERRIDES);
  // A locale that is not installed turns the program's Polish letters in
  // window names into plain ones.
  x_.SetEnvironment("LANG", "C.UTF-8");
  x_.SetEnvironment("LC_ALL", "C.UTF-8");
  // Stays until told to go: once running, a program starts in about 0.1 s.
  // Wine's services outlive these commands and hold on to their output, so
  // it goes to a file rather than a pipe that would stay open.
  const std::filesystem::path log = prefix / "session.log";
  // A run that was killed leaves its server holding the prefix, tied to a
  // display that is gone; this run owns the prefix, so it ends that one
  // first. Without one the command just finds nothing to end. -k returns
  // before the old server has let go of the prefix, and a new one started
  // meanwhile finds it taken and gives up (exit code 2): -w waits for that.
  x_.Launch({kWineServer, "-k"}, {}, log)->WaitExit(30s);
  x_.Launch({kWineServer, "-w"}, {}, log)->WaitExit(30s);
  for (const std::vector<std::string>& step :
       {std::vector<std::string>{kWineServer, "-p"},
        // Makes or updates the prefix and starts Wine's own services on
        // this display; a new prefix takes a while.
        std::vector<std::string>{kWine64, "wineboot", "-i"}}) {
    const std::optional<int> code = x_.Launch(step, {}, log)->WaitExit(300s);
    if (code != 0) {
      throw std::runtime_error("Wine did not start: " + step.back() + " gave " +
                               (code ? std::to_string(*code) : "no end") + "; see " + log.string());
    }
  }
}

WineSession::~WineSession() {
  // Ends the server and whatever still runs in the prefix: only this
  // session's programs do.
  x_.Launch({kWineServer, "-k"}, {}, {})->WaitExit(30s);
  // The next session on this prefix may start at once.
  x_.Launch({kWineServer, "-w"}, {}, {})->WaitExit(30s);
}

std::vector<std::string> WineSession::Command(const std::string& program) {
  return {kWine64, program};
}
