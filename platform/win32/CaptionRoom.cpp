#include "platform/win32/CaptionRoom.h"

#include <algorithm>

namespace platform::win32 {

namespace {

constexpr int kStandardButtons = 3;  // minimize, maximize, close

// The text's width in the caption font; in the window's own font when the
// system does not say which the caption font is.
int CaptionTextWidth(HWND window, const std::wstring& caption) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  HFONT captionFont = nullptr;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
  }
  HDC dc = GetDC(window);
  HGDIOBJ font = captionFont != nullptr
                     ? static_cast<HGDIOBJ>(captionFont)
                     : reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  if (captionFont != nullptr) {
    DeleteObject(captionFont);
  }
  return size.cx;
}

}  // namespace

int CaptionWidth(const CaptionParts& parts) {
  const int left = parts.Edge + parts.Icon + parts.Edge;
  const int right = parts.Edge + kStandardButtons * parts.Button + parts.Edge;
  return 2 * std::max(left, right) + parts.Edge + parts.Text + parts.Edge;
}

CaptionParts MeasureCaption(HWND window, const std::wstring& caption) {
  return CaptionParts{CaptionTextWidth(window, caption), GetSystemMetrics(SM_CXSMICON),
                      GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CXEDGE)};
}

}  // namespace platform::win32
