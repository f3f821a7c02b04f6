#include "tests/install/DesktopEntry.h"

#include <fstream>
#include <stdexcept>

namespace {

// The escapes a desktop entry's string values may hold.
std::string Unescaped(const std::string& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    switch (raw[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += raw[i];
        break;
    }
  }
  return out;
}

}  // namespace

DesktopEntry DesktopEntry::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    throw std::runtime_error("cannot read the desktop entry " + file.string());
  }
  DesktopEntry entry;
  bool inMainGroup = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line[0] == '[') {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const size_t eq = line.find('=');
    if (!inMainGroup || eq == std::string::npos) {
      continue;
    }
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') {
      key.pop_back();
    }
    const size_t valueStart = line.find_first_not_of(' ', eq + 1);
    entry.values_[key] = valueStart == std::string::npos ? "" : Unescaped(line.substr(valueStart));
  }
  return entry;
}

const std::string& DesktopEntry::Value(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    throw std::runtime_error("the desktop entry has no " + key);
  }
  return found->second;
}
