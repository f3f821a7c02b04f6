#pragma once

// Given by the build: the names a desktop knows the game by, the id of its
// menu entry (also its windows' app id on Wayland) and its windows' class
// on X11, which the entry names as StartupWMClass.
inline constexpr const char* kAppId = RONDALIN_APP_ID;
inline constexpr const char* kWindowClass = RONDALIN_WINDOW_CLASS;
