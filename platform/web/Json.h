#pragma once

#include <string>

namespace platform::web {

// The JSON string literal of text: quoted, with quotes, backslashes and
// control characters escaped. UTF-8 passes through as it is, which JSON
// allows; the page decodes it.
std::string JsonString(const std::string& text);

// A caption with its access-key mark taken out, as the page shows it: the
// text before the marked character, the character (one UTF-8 sequence; empty
// when nothing is marked) and the text after it. "&&" stands for an "&"
// shown as itself.
struct MarkedCaption {
  std::string Before;
  std::string Key;
  std::string After;
};
MarkedCaption SplitAccessKey(const std::string& caption);

// The JSON array [Before, Key, After] of a caption.
std::string CaptionJson(const std::string& caption);

}  // namespace platform::web
