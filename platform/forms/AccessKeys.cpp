#include "platform/forms/AccessKeys.h"

#include <array>

namespace platform {

namespace {

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions) {
  std::array<bool, 128> taken{};
  std::vector<std::string> marked;
  marked.reserve(captions.size());
  for (const std::string& caption : captions) {
    std::string out;
    bool placed = caption == "-";
    for (char c : caption) {
      if (!placed && IsKeyChar(c) && !taken[static_cast<unsigned char>(Fold(c))]) {
        taken[static_cast<unsigned char>(Fold(c))] = true;
        out += '&';
        placed = true;
      }
      out += c;
      if (c == '&') {
        out += '&';
      }
    }
    marked.push_back(caption == "-" ? caption : out);
  }
  return marked;
}

}  // namespace platform
