#pragma once

#include <functional>
#include <string>

namespace platform {

// Lowers the case of UTF-8 text by the window system's own rules; a byte
// that is no UTF-8 stays as it is.
using LowerCase = std::function<std::string(const std::string& text)>;

// The application's title, the caption of its boxes, from the executable's
// path (UTF-8, folders split by "/"): the file name without its folder and
// without everything from its first "." on, its first character as it is
// and the rest in lower case. Without lower, each character is lowered on
// its own by the C library's wide-character rules.
std::string TitleFromExecutablePath(const std::string& path, const LowerCase& lower = {});

}  // namespace platform
