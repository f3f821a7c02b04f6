#include "platform/win32/PixelScale.h"

#include <algorithm>

namespace platform::win32 {

namespace {

// Windows' unscaled display.
constexpr UINT kBaseDpi = USER_DEFAULT_SCREEN_DPI;

int RoundedUp(int screen, int scale) {
  return -ToGamePixels(-screen, scale);
}

}  // namespace

int WholeScale(UINT dpi) {
  return std::max(1, static_cast<int>(dpi / kBaseDpi));
}

UINT DpiOf(HWND window) {
  // Looked up, not linked: Windows 7 and 8 have no such function, and a
  // program that imports one does not start there.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (forWindow != nullptr) {
    if (const UINT dpi = forWindow(window)) {
      return dpi;
    }
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

int ToGamePixels(int screen, int scale) {
  const int quotient = screen / scale;
  return quotient * scale > screen ? quotient - 1 : quotient;
}

RECT GamePixelsOf(const RECT& screen, int scale) {
  return RECT{ToGamePixels(screen.left, scale), ToGamePixels(screen.top, scale),
              RoundedUp(screen.right, scale), RoundedUp(screen.bottom, scale)};
}

}  // namespace platform::win32
