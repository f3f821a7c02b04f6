#pragma once

#include <string>

// The text an exception box shows: the message, with a full stop added when
// it is not empty and its last character sorts after ".". UTF-8 safe: a
// multi-byte last character ends in a byte above "." and gets its stop.
inline std::string ExceptionBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}
