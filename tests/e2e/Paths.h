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
