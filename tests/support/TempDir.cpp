#include "tests/support/TempDir.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
  const fs::path base = fs::temp_directory_path();
  std::random_device random;
  // A name taken by another run only makes the next try.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / (prefix + "-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      // Private, as a Wayland runtime folder must be.
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
      path_ = candidate;
      return;
    }
    if (error) {
      throw std::runtime_error("cannot make a temporary folder " + candidate.string() + ": " +
                               error.message());
    }
  }
  throw std::runtime_error("no free name for a temporary folder under " + base.string());
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}
