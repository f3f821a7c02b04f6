#include "platform/forms/Title.h"

#include <algorithm>
#include <cwctype>

namespace platform {

namespace {

bool Continues(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Decodes one UTF-8 sequence at text[at], moving at past it; a byte that
// starts no valid sequence comes back as itself, marked by valid = false.
char32_t Decode(const std::string& text, size_t& at, bool& valid) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  char32_t code = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    code = lead & 0x07;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    code = lead & 0x1F;
  }
  valid = lead < 0x80 || (length > 1 && at + length <= text.size());
  for (size_t i = 1; valid && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    valid = Continues(static_cast<char>(next));
    code = (code << 6) | (next & 0x3F);
  }
  // Only the shortest form of a character is UTF-8: a longer one would come
  // back as other bytes.
  constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (valid && code < Least[length]) {
    valid = false;
  }
  if (!valid) {
    ++at;
    return lead;
  }
  at += length;
  return code;
}

void Encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string LowerEachCharacter(const std::string& text) {
  std::string lowered;
  for (size_t at = 0; at < text.size();) {
    bool valid = true;
    const size_t start = at;
    const char32_t code = Decode(text, at, valid);
    if (valid) {
      Encode(static_cast<char32_t>(std::towlower(static_cast<wint_t>(code))), lowered);
    } else {
      lowered.append(text, start, at - start);
    }
  }
  return lowered;
}

}  // namespace

std::string TitleFromExecutablePath(const std::string& path, const LowerCase& lower) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name.resize(std::min(name.find('.'), name.size()));
  if (name.empty()) {
    return name;
  }
  // The first character with all the bytes that continue it.
  size_t first = 1;
  while (first < name.size() && Continues(name[first])) {
    ++first;
  }
  const std::string rest = name.substr(first);
  name.resize(first);
  return name + (lower ? lower(rest) : LowerEachCharacter(rest));
}

}  // namespace platform
