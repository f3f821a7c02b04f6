#pragma once

#include <string>

namespace platform::qt {

// The application's title from the executable's path as the toolkit gives
// it (TitleFromExecutablePath of Title.h, lowered by the toolkit's rules).
std::string TitleFromExecutablePath(const std::string& path);

// The title of the running executable; needs the toolkit started.
std::string ApplicationTitle();

}  // namespace platform::qt
