#include "platform/win32/FormWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "platform/base/Exception.h"
#include "platform/win32/MenuBar.h"
#include "platform/win32/PixelScale.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowClass.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TForm";

// Posted by Show, so that the window appears from the message loop.
constexpr UINT kShowMessage = WM_APP + 1;

TShiftState ShiftOf(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) {
    s |= ssShift;
  }
  if (keys & MK_CONTROL) {
    s |= ssCtrl;
  }
  if (GetKeyState(VK_MENU) < 0) {
    s |= ssAlt;
  }
  if (keys & MK_LBUTTON) {
    s |= ssLeft;
  }
  if (keys & MK_RBUTTON) {
    s |= ssRight;
  }
  if (keys & MK_MBUTTON) {
    s |= ssMiddle;
  }
  return s;
}

// Started from a shortcut or by another program as a minimised window that
// does not take the focus: the program is set up when the player first
// restores it.
bool StartsMinimisedWithoutActivation() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) {
    return false;
  }
  return startup.wShowWindow == SW_SHOWMINNOACTIVE || startup.wShowWindow == SW_MINIMIZE;
}

}  // namespace

FormWindow::FormWindow(WindowEvents& events) : events_(events) {
  RegisterWindowClass(kClassName, &FormWindow::Procedure, CS_DBLCLKS);
  window_ = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    throw Exception("Cannot make a window");
  }
  scale_ = WholeScale(DpiOf(window_));
  MeasureClient();
}

FormWindow::~FormWindow() {
  // Nothing the window says while it goes reaches the form, which is going.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);  // and the menu bar it shows
}

FormWindow* FormWindow::FromHandle(HWND window) {
  wchar_t name[16] = {};
  if (window == nullptr || GetClassNameW(window, name, static_cast<int>(std::size(name))) == 0 ||
      std::wcscmp(name, kClassName) != 0) {
    return nullptr;
  }
  return OwnerOf<FormWindow>(window);
}

HACCEL FormWindow::Accelerators() const {
  return menu_ ? menu_->Accelerators() : nullptr;
}

void FormWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  bounds_ = RECT{left, top, left + width, top + height};
  PlaceScaled(left * scale_, top * scale_);
}

void FormWindow::PlaceScaled(int left, int top) {
  // The whole window in game pixels, scaled as one, as a scaled desktop
  // shows any program; Windows draws the frame and the menu bar in its own
  // scale, so the client area comes out a little other than the bounds
  // times the scale: trimmed to whole game pixels, nothing is left over.
  const int width = (bounds_.right - bounds_.left) * scale_;
  const int height = (bounds_.bottom - bounds_.top) * scale_;
  SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  TrimToWholePixels();
  MeasureClient();
}

void FormWindow::TrimToWholePixels() {
  if (scale_ == 1 || IsIconic(window_)) {
    return;
  }
  RECT client{};
  RECT outer{};
  GetClientRect(window_, &client);
  GetWindowRect(window_, &outer);
  const int spareWidth = client.right % scale_;
  const int spareHeight = client.bottom % scale_;
  if (spareWidth != 0 || spareHeight != 0) {
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left - spareWidth,
                 outer.bottom - outer.top - spareHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
}

void FormWindow::SetCaption(const std::string& caption) {
  SetWindowTextW(window_, Widen(caption).c_str());
}

void FormWindow::SetColor(TColor /*color*/) {
  // The client area is all the form's pixels, erased by the form in this
  // colour: Windows paints nothing of its own there.
}

void FormWindow::SetMenu(const MenuRequest* menu) {
  std::unique_ptr<MenuBar> bar = menu != nullptr ? std::make_unique<MenuBar>(*menu) : nullptr;
  HMENU old = GetMenu(window_);
  ::SetMenu(window_, bar ? bar->Release() : nullptr);
  if (old != nullptr) {
    DestroyMenu(old);
  }
  menu_ = std::move(bar);
  TrimToWholePixels();
  MeasureClient();
}

void FormWindow::Show() {
  wantVisible_ = true;
  // Raised at once, before any paint, as the message loop's show would; the
  // window itself appears from the loop, so a program that ends before its
  // loop runs never flashes up. A first show the starter asked to stay
  // minimised and inactive puts nothing in front of the user yet.
  if (everShown_ || !StartsMinimisedWithoutActivation()) {
    events_.Activated();
  }
  PostMessageW(window_, kShowMessage, 0, 0);
}

void FormWindow::ShowNow() {
  if (!wantVisible_ || IsWindowVisible(window_)) {
    return;
  }
  // The first show takes the state the program was started in (normal,
  // maximised, minimised), as Windows asks of a program's first window.
  ShowWindow(window_, everShown_ ? SW_SHOW : SW_SHOWDEFAULT);
  everShown_ = true;
}

void FormWindow::Hide() {
  wantVisible_ = false;
  ShowWindow(window_, SW_HIDE);
}

void FormWindow::ShowDrawn(const TRect& /*drawn*/, std::span<const TRect> changed) {
  if (changed.empty() || !IsWindowVisible(window_) || IsIconic(window_)) {
    return;  // the first paint after showing shows it all
  }
  // The program redraws the whole field every tick; the screen gets only
  // the pixels that came out different.
  HDC dc = GetDC(window_);
  for (const TRect& area : changed) {
    Present(dc, RECT{area.Left, area.Top, area.Right, area.Bottom});
  }
  ReleaseDC(window_, dc);
}

void FormWindow::MeasureClient() {
  if (IsIconic(window_)) {
    return;
  }
  RECT client{};
  GetClientRect(window_, &client);
  const int32_t width = (client.right - client.left) / scale_;
  const int32_t height = (client.bottom - client.top) / scale_;
  if (width == clientWidth_ && height == clientHeight_) {
    return;
  }
  clientWidth_ = width;
  clientHeight_ = height;
  events_.Resized(width, height);
}

void FormWindow::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  // Before the first paint, whatever brought the window up: a window
  // started minimised and inactive comes up with no Show of the program's.
  events_.Activated();
  const PixelBitmap& pixels = events_.Pixels();
  RECT area = GamePixelsOf(paint.rcPaint, scale_);
  area.right = std::min<LONG>(area.right, pixels.Width());
  area.bottom = std::min<LONG>(area.bottom, pixels.Height());
  if (area.left < area.right && area.top < area.bottom) {
    // The form erases the area in its colour, lets the program paint it
    // clipped to it, and the result goes on screen in one copy.
    events_.Paint(TRect{area.left, area.top, area.right, area.bottom});
    Present(dc, area);
  }
  EndPaint(window_, &paint);
}

void FormWindow::Present(HDC dc, const RECT& area) const {
  const PixelBitmap& pixels = events_.Pixels();
  const LONG left = std::max<LONG>(area.left, 0);
  const LONG top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, pixels.Width());
  const LONG bottom = std::min<LONG>(area.bottom, pixels.Height());
  if (left >= right || top >= bottom) {
    return;
  }
  // The rows of the area as a top-down DIB of their own: 0x00RRGGBB is the
  // byte order of a 32-bit DIB, so the pixels go as they are.
  const LONG rows = bottom - top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.Width();
  info.bmiHeader.biHeight = -rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (scale_ == 1) {
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left), static_cast<DWORD>(rows),
                      left, 0, 0, static_cast<UINT>(rows), pixels.Row(top), &info, DIB_RGB_COLORS);
    return;
  }
  // Each game pixel a block of whole screen pixels, copied, never blended.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, left * scale_, top * scale_, (right - left) * scale_, rows * scale_, left, 0,
                right - left, rows, pixels.Row(top), &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<FormWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  FormWindow* self = OwnerOf<FormWindow>(window);
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Respond(message, wParam, lParam);
}

LRESULT FormWindow::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        MeasureClient();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        events_.Activated();
      }
      break;
    case WM_ERASEBKGND:
      return 1;  // the form erases in its own pixels, which Paint shows
    case WM_PAINT:
      Paint();
      return 0;
    case WM_MOUSEMOVE:
      // Windows' own reading of the words, negative left of and above the
      // client area; on a scaled display in game pixels, still within the
      // 16 bits the form reads.
      events_.MouseMoved(ShiftOf(wParam), ToGamePixels(GET_X_LPARAM(lParam), scale_),
                         ToGamePixels(GET_Y_LPARAM(lParam), scale_));
      return 0;
    case WM_DPICHANGED: {
      // Moved to a display of another scale, or the scale changed: the
      // window keeps its size in game pixels where Windows suggests.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      const int scale = WholeScale(LOWORD(wParam));
      if (scale == scale_) {
        return 0;
      }
      scale_ = scale;
      PlaceScaled(suggested->left, suggested->top);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Moves keep coming, from outside the window too, while it is held.
      SetCapture(window_);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) {
        ReleaseCapture();
      }
      return 0;
    case WM_COMMAND:
      // Menu commands and their accelerators, by the request's ids; no
      // controls live here.
      if (lParam == 0) {
        events_.CommandChosen(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_CLOSE:
      // Title bar, system menu, Alt+F4, taskbar: the form decides; the
      // window stays until it is destroyed.
      events_.CloseRequested();
      return 0;
    case kShowMessage:
      ShowNow();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace platform::win32
