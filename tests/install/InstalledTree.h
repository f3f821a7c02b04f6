#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/DesktopNames.h"
#include "tests/install/DesktopEntry.h"

// Given by the build: the layout the install rules use, and where the test
// fixture stages an install (DESTDIR) under the build tree.
inline constexpr const char* kBinDir = RONDALIN_BINDIR;
inline constexpr const char* kDataDir = RONDALIN_DATADIR;
inline constexpr const char* kManDir = RONDALIN_MANDIR;
inline constexpr const char* kProgramDir = RONDALIN_PROGRAM_SUBDIR;
inline constexpr const char* kDocDir = RONDALIN_DOC_SUBDIR;
inline constexpr const char* kVersion = RONDALIN_VERSION;
inline constexpr const char* kLicenseFile = RONDALIN_LICENSE_FILE;

// Where the installed game lies: by default the staged install; with
// RONDALIN_INSTALLED_ROOT and RONDALIN_INSTALLED_PREFIX set, a real one
// (for the Debian package: "/" and "/usr").
class InstalledTree {
 public:
  static InstalledTree FromEnvironment();

  // The prefix as the installed files name it, e.g. "/usr".
  const std::filesystem::path& Prefix() const { return prefix_; }
  // Where a path named by the installed files (absolute) lies on this
  // machine, under the staging folder when there is one.
  std::filesystem::path Located(const std::filesystem::path& installed) const;
  // A path below the prefix, e.g. "share/rondalin".
  std::filesystem::path UnderPrefix(const std::filesystem::path& relative) const {
    return Located(prefix_ / relative);
  }

  // Where the command people type belongs, below the prefix: Debian's
  // games folder in /usr, the prefix's own commands folder elsewhere.
  std::filesystem::path CommandFolder() const;
  std::filesystem::path DesktopEntryFile() const;
  // What a desktop launcher runs for `entry`: its Exec without field codes,
  // a bare command looked up in the command folder as on a PATH that holds
  // it.
  std::vector<std::string> LaunchCommand(const DesktopEntry& entry) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path prefix_;
};
