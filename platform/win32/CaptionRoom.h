#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// What a caption is made of, in pixels.
struct CaptionParts {
  int Text;    // the caption's text in the system's caption font
  int Icon;    // the window's small icon
  int Button;  // one caption button
  int Edge;    // the gap around each part
};

// The width a window's caption needs to show its text whole, wherever it
// is drawn: Windows puts the text after the icon and one close button at
// the right end; a window manager drawing the caption under Wine (openbox,
// for one) puts the icon at the left, all three standard buttons at the
// right whatever the window's style asks, and centres the text between
// them. So the text, with room on both sides for the wider of the two ends.
// The caption spans the client's width: the frame is outside both.
int CaptionWidth(const CaptionParts& parts);

// The parts of `caption`, measured with the system's caption font and
// metrics on `window`'s screen.
CaptionParts MeasureCaption(HWND window, const std::wstring& caption);

}  // namespace platform::win32
