#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, private to this
// user, removed with its contents when the owner goes. Its name is prefix,
// a dash and a random part.
class TempDir {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
