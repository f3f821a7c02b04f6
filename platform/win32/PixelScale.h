#pragma once

#include <windows.h>

namespace platform::win32 {

// On a scaled display (the program says it is aware of each display's
// scale, so Windows never stretches its window) each pixel of the game
// shows as a square block of screen pixels, as many a side as the display's
// scale holds whole: 2 at 200 % and 250 %, 1 at 125 % and 150 %. A block of
// one and a half pixels would give some game pixels two screen pixels and
// others one, unevenly; a whole number keeps every picture sharp and true.
int WholeScale(UINT dpi);

// The dots per inch of the display the window is on; on Windows before 10
// (no GetDpiForWindow) those of the main display.
UINT DpiOf(HWND window);

// A screen pixel offset in the client area as a game pixel offset, rounded
// down: a pointer left of or above the window stays outside it.
int ToGamePixels(int screen, int scale);

// The game pixels a client-area rectangle in screen pixels touches, partly
// covered ones included.
RECT GamePixelsOf(const RECT& screen, int scale);

}  // namespace platform::win32
