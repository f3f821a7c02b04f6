#include "platform/web/Json.h"

#include <algorithm>
#include <cstdio>

namespace platform::web {

namespace {

// The length of the UTF-8 sequence a lead byte starts; a stray byte counts
// as one, and a sequence cut short by the end of the text ends there.
size_t SequenceLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  return std::min(length, text.size() - at);
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

MarkedCaption SplitAccessKey(const std::string& caption) {
  MarkedCaption split;
  std::string* into = &split.Before;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      *into += caption[i];
      continue;
    }
    if (i + 1 < caption.size() && caption[i + 1] == '&') {
      *into += '&';
      ++i;
      continue;
    }
    // One access key a caption: a later mark, and one at the very end, is
    // dropped.
    if (into == &split.Before && i + 1 < caption.size()) {
      const size_t length = SequenceLength(caption, i + 1);
      split.Key = caption.substr(i + 1, length);
      i += length;
      into = &split.After;
    }
  }
  return split;
}

std::string CaptionJson(const std::string& caption) {
  const MarkedCaption split = SplitAccessKey(caption);
  return "[" + JsonString(split.Before) + "," + JsonString(split.Key) + "," +
         JsonString(split.After) + "]";
}

}  // namespace platform::web
