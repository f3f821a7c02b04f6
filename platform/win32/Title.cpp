/*
 * Gets the running executable's path and makes a title of it: separators become slashes, the text
 * UTF-8, and the shared TitleFromExecutablePath does the rest with the lower-casing callback it is
 * given.
 */
#include "platform/win32/Title.h"

#include <windows.h>

#include <algorithm>

#include "platform/forms/Title.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

std::string TitleFromExecutablePath(const std::wstring& path) {
  std::wstring generic = path;
  std::replace(generic.begin(), generic.end(), L'\\', L'/');
  return platform::TitleFromExecutablePath(Narrow(generic), [](const std::string& text) {
    std::wstring wide = Widen(text);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Narrow(wide);
  });
}

std::string ApplicationTitle() {
  // Long paths exist: grow until the whole name fits, up to the longest
  // path Windows has.
  std::wstring path(MAX_PATH, L'\0');
  while (path.size() <= 32768) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) {
      return {};
    }
    // A path that does not fit comes back cut, with got equal to the buffer size, so only a
    // smaller count means a whole path.
    if (got < path.size()) {
      path.resize(got);
      return TitleFromExecutablePath(path);
    }
    path.resize(path.size() * 2);
  }
  return {};
}

}  // namespace platform::win32
