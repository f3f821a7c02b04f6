#pragma once

// Given by the build: the program under test, how it was built, and its
// sample pictures.
inline constexpr const char* kRondalinBinary = RONDALIN_BINARY;
inline constexpr const char* kSampleAssets = RONDALIN_ASSETS;

#ifdef RONDALIN_SANITIZED_GAME
inline constexpr bool kSanitizedGame = true;
#else
inline constexpr bool kSanitizedGame = false;
#endif

// The Windows build runs under Wine in the prefix of its own build folder,
// the one its unit tests run in.
#ifdef RONDALIN_WINE_PREFIX
inline constexpr bool kUnderWine = true;
inline constexpr const char* kWinePrefix = RONDALIN_WINE_PREFIX;
#else
inline constexpr bool kUnderWine = false;
inline constexpr const char* kWinePrefix = "";
#endif

// The form is 591 pixels wide outside. Where the window manager adds the
// frame outside (the Linux build), the client area spans all of it; on
// Windows the program's outer size holds the frame, 4 pixels a side.
inline constexpr int kClientWidth = kUnderWine ? 591 - 2 * 4 : 591;
