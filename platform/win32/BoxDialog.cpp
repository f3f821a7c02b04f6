#include "platform/win32/BoxDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/win32/CaptionRoom.h"
#include "platform/win32/DialogTemplate.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kIconId = 10;
constexpr WORD kTextId = 11;
constexpr WORD kFirstButtonId = 100;

// Spacing in dialog units, the measure that follows the dialog's font.
constexpr int kMargin = 8;
constexpr int kSpacing = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

struct Box {
  const BoxRequest& request;
  std::wstring text;
  std::wstring caption;
};

SIZE DialogUnitsInPixels(HWND dialog, int horizontal, int vertical) {
  RECT r{0, 0, horizontal, vertical};
  MapDialogRect(dialog, &r);
  return SIZE{r.right, r.bottom};
}

LPCWSTR SystemIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop:
      return MAKEINTRESOURCEW(32513);  // IDI_HAND
    case BoxIcon::Question:
      return MAKEINTRESOURCEW(32514);  // IDI_QUESTION
    case BoxIcon::None:
      break;
  }
  return nullptr;
}

// Sizes the text to at most half the screen's width, puts the icon at the
// left, the text beside it and the buttons centred below, makes the box as
// wide as its caption needs, and centres the box on the screen.
void Arrange(HWND dialog, const Box& box) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND textControl = GetDlgItem(dialog, kTextId);

  RECT text{0, 0, std::max(screenWidth / 2, 1), 0};
  HDC dc = GetDC(textControl);
  HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  DrawTextW(dc, box.text.c_str(), -1, &text,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, oldFont);
  ReleaseDC(textControl, dc);

  const SIZE margin = DialogUnitsInPixels(dialog, kMargin, kMargin);
  const SIZE spacing = DialogUnitsInPixels(dialog, kSpacing, kSpacing);
  const SIZE button = DialogUnitsInPixels(dialog, kButtonWidth, kButtonHeight);
  const SIZE gap = DialogUnitsInPixels(dialog, kButtonGap, kButtonGap);
  const bool hasIcon = box.request.Icon != BoxIcon::None;
  const int iconSide = hasIcon ? GetSystemMetrics(SM_CXICON) : 0;
  const int iconRoom = hasIcon ? iconSide + spacing.cx : 0;

  const int buttons = static_cast<int>(box.request.Buttons.size());
  const int buttonsWidth = buttons * button.cx + std::max(buttons - 1, 0) * gap.cx;
  const int textWidth = text.right - text.left;
  const int textHeight = text.bottom - text.top;
  const int contentWidth = std::max(iconRoom + textWidth, buttonsWidth);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // A short text with one button makes a box too narrow for its caption;
  // a caption wider than the screen (the executable's long name) is cut.
  const int captionWidth = std::min(CaptionWidth(MeasureCaption(dialog, box.caption)),
                                    screenWidth - static_cast<int>(frame.right - frame.left));
  const int clientWidth =
      std::max(static_cast<int>(margin.cx + contentWidth + margin.cx), captionWidth);
  const int buttonsTop = margin.cy + std::max(iconSide, textHeight) + spacing.cy;
  const int clientHeight = buttonsTop + button.cy + margin.cy;

  if (hasIcon) {
    MoveWindow(GetDlgItem(dialog, kIconId), margin.cx, margin.cy, iconSide, iconSide, FALSE);
  }
  MoveWindow(textControl, margin.cx + iconRoom, margin.cy, textWidth, textHeight, FALSE);
  int x = (clientWidth - buttonsWidth) / 2;
  for (int i = 0; i < buttons; ++i) {
    MoveWindow(GetDlgItem(dialog, static_cast<int>(kFirstButtonId + i)), x, buttonsTop, button.cx,
               button.cy, FALSE);
    x += button.cx + gap.cx;
  }

  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  SetWindowPos(dialog, nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width,
               height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const Box* box = reinterpret_cast<const Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<const Box*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      if (LPCWSTR icon = SystemIcon(box->request.Icon)) {
        SendDlgItemMessageW(dialog, kIconId, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
      }
      Arrange(dialog, *box);
      return TRUE;  // the focus goes to the first button, the default one
    }
    case WM_COMMAND: {
      if (box == nullptr) {
        break;
      }
      const WORD id = LOWORD(wParam);
      // Escape arrives as IDCANCEL; the buttons have ids of their own.
      if (id == IDCANCEL) {
        EndDialog(dialog, box->request.EscapeAnswer);
        return TRUE;
      }
      const size_t index = static_cast<size_t>(id) - kFirstButtonId;
      if (id >= kFirstButtonId && index < box->request.Buttons.size()) {
        EndDialog(dialog, box->request.Buttons[index].Answer);
        return TRUE;
      }
      break;
    }
    case WM_CLOSE:
      // The close button, the system menu and Alt+F4 give their own answer,
      // not Escape's.
      if (box != nullptr) {
        EndDialog(dialog, box->request.CloseAnswer);
      }
      return TRUE;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

int ShowBoxDialog(const BoxRequest& request, HWND owner) {
  if (request.Buttons.empty()) {
    throw Exception("A box needs a button");
  }
  Box box{request, Widen(request.Text), Widen(request.Caption)};
  std::vector<DialogControl> controls;
  if (request.Icon != BoxIcon::None) {
    controls.push_back({kStaticClass, SS_ICON, kIconId, L""});
  }
  // Shown exactly as given: an "&" in the text is a letter, not a mark.
  controls.push_back({kStaticClass, SS_LEFT | SS_NOPREFIX, kTextId, box.text});
  for (size_t i = 0; i < request.Buttons.size(); ++i) {
    const DWORD kind = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    controls.push_back({kButtonClass, kind | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                        static_cast<WORD>(kFirstButtonId + i), Widen(request.Buttons[i].Text)});
  }
  const std::vector<DWORD> dialog =
      DialogTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, box.caption,
                     L"MS Shell Dlg", 8, controls);
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()),
                                                 owner, &Procedure, reinterpret_cast<LPARAM>(&box));
  if (answer == -1) {
    throw Exception("Cannot show a box");
  }
  return static_cast<int>(answer);
}

}  // namespace platform::win32
