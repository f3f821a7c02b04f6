#pragma once

#include <string>

namespace platform::win32 {

// The library's texts are UTF-8; Windows' own calls (the ...W ones) take
// UTF-16. Converted once, where a text meets the system. Bytes that are not
// UTF-8 become U+FFFD rather than failing.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

}  // namespace platform::win32
