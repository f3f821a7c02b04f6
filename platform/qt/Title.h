#pragma once

#include <string>

namespace platform::qt {

// The application's title from the executable's path: the file name without
// folder and without everything from its first "." on, every letter after
// the first in lower case.
std::string TitleFromExecutablePath(const std::string& path);

// The title of the running executable; needs the toolkit started.
std::string ApplicationTitle();

}  // namespace platform::qt
