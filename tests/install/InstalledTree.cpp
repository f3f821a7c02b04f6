#include "tests/install/InstalledTree.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

const char* EnvironmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

InstalledTree InstalledTree::FromEnvironment() {
  InstalledTree tree;
  tree.root_ = EnvironmentOr("RONDALIN_INSTALLED_ROOT", RONDALIN_STAGE_DIR);
  tree.prefix_ = EnvironmentOr("RONDALIN_INSTALLED_PREFIX", RONDALIN_STAGE_PREFIX);
  if (!tree.prefix_.is_absolute()) {
    throw std::invalid_argument("the install prefix must be absolute: " + tree.prefix_.string());
  }
  // "/usr/" names the same prefix as "/usr", as the install rules take it.
  tree.prefix_ = tree.prefix_.lexically_normal();
  if (!tree.prefix_.has_filename() && tree.prefix_ != tree.prefix_.root_path()) {
    tree.prefix_ = tree.prefix_.parent_path();
  }
  return tree;
}

std::filesystem::path InstalledTree::Located(const std::filesystem::path& installed) const {
  if (!installed.is_absolute()) {
    throw std::invalid_argument("an installed file names a relative path: " + installed.string());
  }
  return root_ / installed.relative_path();
}

std::filesystem::path InstalledTree::CommandFolder() const {
  return prefix_ == "/usr" ? std::filesystem::path("games") : std::filesystem::path(kBinDir);
}

std::filesystem::path InstalledTree::DesktopEntryFile() const {
  return UnderPrefix(std::filesystem::path(kDataDir) / "applications" /
                     (std::string(kAppId) + ".desktop"));
}

std::vector<std::string> InstalledTree::LaunchCommand(const DesktopEntry& entry) const {
  const std::string& exec = entry.Value("Exec");
  if (exec.find_first_of("\"'\\") != std::string::npos) {
    throw std::runtime_error("Exec with quoting is not handled here: " + exec);
  }
  std::vector<std::string> command;
  std::istringstream words(exec);
  for (std::string word; words >> word;) {
    if (word.size() == 2 && word[0] == '%') {
      continue;  // a field code: no files or URLs are passed here
    }
    command.push_back(word);
  }
  if (command.empty()) {
    throw std::runtime_error("the desktop entry's Exec is empty");
  }
  const std::filesystem::path program = command[0];
  command[0] =
      (program.is_absolute() ? Located(program) : UnderPrefix(CommandFolder() / program)).string();
  return command;
}
