#pragma once

// Given by the build: the program under test and its sample pictures.
inline constexpr const char* kRondalinBinary = RONDALIN_BINARY;
inline constexpr const char* kSampleAssets = RONDALIN_ASSETS;
