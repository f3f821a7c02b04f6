#pragma once

#include <cstdint>
#include <span>

#include "platform/base/FileBytes.h"
#include "platform/base/PixelBitmap.h"

namespace platform {

// Decodes a whole BMP file held in memory into 0x00RRGGBB pixels, top row
// first. A file of 0 bytes is an empty 0 x 0 picture. Throws Exception naming
// the fault for a file it cannot read; pixel data shorter than declared is no
// fault, the missing pixels are black.
PixelBitmap DecodeBmp(std::span<const uint8_t> file);

// The same into `out`, reusing its storage when it already has the picture's
// size. Every pixel of `out` is written. On failure `out` is left as it was.
void DecodeBmp(std::span<const uint8_t> file, PixelBitmap& out);

// The same, taking the file's storage: plain 32-bit pixels, and 24-bit ones
// when the words have room for the picture, are decoded where they lie and
// the picture keeps the file's words, so it is held only once.
PixelBitmap DecodeBmp(FileWords&& file);

}  // namespace platform
