#pragma once

#include <string>

namespace platform::win32 {

// The application's title from the executable's path (UTF-16, as Windows
// gives it): the file name without folder and without everything from its
// first "." on, every letter after the first in lower case by Windows' own
// rules. UTF-8.
std::string TitleFromExecutablePath(const std::wstring& path);

// The title of the running executable.
std::string ApplicationTitle();

}  // namespace platform::win32
