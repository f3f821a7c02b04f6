/*
 * Derives the program's title from the path of its own executable: ApplicationTitle fetches the
 * path and TitleFromExecutablePath cuts it down, so "C:\Games\RONDALIN.v2.exe" gives "Rondalin".
 */
#include "platform/win32/Title.h"

#include <windows.h>

#include "platform/win32/Text.h"

namespace platform::win32 {

std::string TitleFromExecutablePath(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find(L'.');
  if (dot != std::wstring::npos) {
    name.resize(dot);
  }
  // With one character there is nothing to lower, and for an empty name size() - 1 would wrap.
  if (name.size() > 1) {
    CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  }
  return Narrow(name);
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
    // A path that did not fit returns the full buffer size, so only a smaller count means the
    // whole path is there.
    if (got < path.size()) {
      path.resize(got);
      return TitleFromExecutablePath(path);
    }
    path.resize(path.size() * 2);
  }
  return {};
}

}  // namespace platform::win32
