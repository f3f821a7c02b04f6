#include "platform/web/Title.h"

#include <cwctype>

namespace platform::web {

namespace {

// Decodes one UTF-8 sequence at text[at], moving at past it; a byte that
// starts no valid sequence comes back as itself, marked by valid = false.
char32_t Decode(const std::string& text, size_t& at, bool& valid) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  char32_t code = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    code = lead & 0x1F;
  }
  valid = lead < 0x80 || (length > 1 && at + length <= text.size());
  for (size_t i = 1; valid && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    valid = (next & 0xC0) == 0x80;
    code = (code << 6) | (next & 0x3F);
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

}  // namespace

std::string TitleFromExecutablePath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title;
  bool first = true;
  for (size_t at = 0; at < name.size();) {
    bool valid = true;
    const size_t start = at;
    const char32_t code = Decode(name, at, valid);
    if (!valid || first) {
      title.append(name, start, at - start);
    } else {
      Encode(static_cast<char32_t>(std::towlower(static_cast<wint_t>(code))), title);
    }
    first = false;
  }
  return title;
}

}  // namespace platform::web
