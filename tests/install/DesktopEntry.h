#pragma once

#include <filesystem>
#include <map>
#include <string>

// The keys of a desktop entry's [Desktop Entry] group, values unescaped;
// localised keys keep their suffix ("Comment[pl]").
class DesktopEntry {
 public:
  static DesktopEntry Read(const std::filesystem::path& file);

  // The value of `key`; throws when the entry has none.
  const std::string& Value(const std::string& key) const;

 private:
  std::map<std::string, std::string> values_;
};
