/*
 * Converts whole strings between UTF-8 and UTF-16, each in two system calls: the first measures
 * the result, the second fills a string of that size.
 */
#include "platform/win32/Text.h"

#include <windows.h>

#include <climits>

#include "platform/base/Exception.h"

namespace platform::win32 {

namespace {

int Length(size_t size) {
  // The system calls count in int; a larger size would not survive the cast.
  if (size > static_cast<size_t>(INT_MAX)) {
    throw Exception("Text too long for the window system");
  }
  return static_cast<int>(size);
}

}  // namespace

std::wstring Widen(const std::string& utf8) {
  // A length of 0 is an error to the system call, so empty text returns early.
  if (utf8.empty()) {
    return {};
  }
  const int length = Length(utf8.size());
  // The length is given explicitly, so no terminating null is counted in the result.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), needed);
  return wide;
}

std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) {
    return {};
  }
  const int length = Length(utf16.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, narrow.data(), needed, nullptr, nullptr);
  return narrow;
}

}  // namespace platform::win32
