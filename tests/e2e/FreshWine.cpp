/*
 * Runs a command through Wine, waits up to two minutes for it, and returns its exit code with the
 * text of its log.
 */
#include "tests/e2e/FreshWine.h"

#include <chrono>
#include <optional>

#include "tests/e2e/FileText.h"
#include "tests/e2e/Process.h"

FreshWine::Ran FreshWine::Run(const std::vector<std::string>& argv) {
  using namespace std::chrono_literals;
  const std::filesystem::path log = scratch.Path() / "command.log";
  // argv must hold at least the program: front() and begin() + 1 are undefined on an empty vector.
  std::vector<std::string> command = WineSession::Command(argv.front());
  command.insert(command.end(), argv.begin() + 1, argv.end());
  const std::optional<int> code =
      x.Launch(command, scratch.Path(), log, {{"WINEDEBUG", "-all"}})->WaitExit(120s);
  return Ran{code.value_or(-1), FileText(log)};
}
