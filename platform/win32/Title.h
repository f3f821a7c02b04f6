#pragma once

#include <string>

namespace platform::win32 {

// The application's title from the executable's path as Windows gives it
// (UTF-16, folders split by "\" or "/"): TitleFromExecutablePath of
// Title.h, lowered by Windows' own rules. UTF-8.
std::string TitleFromExecutablePath(const std::wstring& path);

// The title of the running executable.
std::string ApplicationTitle();

}  // namespace platform::win32
