#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one kind of failure the program reports: a message for a person.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}

  std::string Message() const { return what(); }
};

}  // namespace platform
