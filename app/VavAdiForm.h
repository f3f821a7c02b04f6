#pragma once

#include <cstdint>

#include "platform/base/Types.h"
#include "platform/forms/ShortCut.h"

// The window as designed: every fixed value of the form in one place.
namespace VavAdiForm {

using platform::clBtnFace;
using platform::TColor;
using platform::TShortCut;

constexpr int32_t Left = 118;
constexpr int32_t Top = 85;
constexpr int32_t Width = 591;  // outer size, frame and menu bar included
constexpr int32_t Height = 442;
constexpr const char* Caption = "Rondalin";
constexpr TColor Color = clBtnFace;

constexpr bool TimerEnabled = false;
constexpr uint32_t TimerInterval = 1;

constexpr const char* GameMenu = "Gra";
constexpr const char* StartCaption = "Start";
constexpr TShortCut StartShortCut = 16467;  // Ctrl+S
constexpr const char* StopCaption = "Stop";
constexpr TShortCut StopShortCut = 16474;  // Ctrl+Z
constexpr const char* Separator = "-";
constexpr const char* ExitCaption = "Wyjdź";
constexpr TShortCut ExitShortCut = 16472;  // Ctrl+X

}  // namespace VavAdiForm
