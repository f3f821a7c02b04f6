#pragma once

#include <string>

namespace platform::web {

// The application's title from the program's path, which in a page is the
// path of its script (the page gives it as the program's name, argv[0]):
// the file name without folder and without everything from its first "."
// on, every letter after the first in lower case. UTF-8.
std::string TitleFromExecutablePath(const std::string& path);

}  // namespace platform::web
