#pragma once

#include <cstdint>
#include <span>

#include "platform/base/FileBytes.h"
#include "platform/base/PixelBitmap.h"
#include "platform/bmp/BmpLayout.h"

namespace platform {

// Pixel decoders for a checked layout. `data` is the file from the pixel
// offset on; `out` already has the layout's size. Each writes every pixel of
// `out`, reads only inside `data`, and never fails: pixels the data does not
// reach are black.

// Any format: uncompressed and bit-field pixels one row at a time, RLE
// through DecodeBmpRle.
void DecodeBmpPixels(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out);

// RLE8 and RLE4. Pixels the codes skip take colour index 0.
void DecodeBmpRle(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out);

// Plain 32-bit pixels (IsPlain32) decoded inside the file's own words, which
// become the picture's storage; the same pixels as DecodeBmpPixels, growing
// the storage only for a file cut short.
PixelBitmap DecodePlain32InPlace(const BmpLayout& layout, FileWords&& file);

// 24-bit pixels decoded inside the file's own words, when the words have
// room for the picture (a host that hands files over gives them that room):
// the same pixels as DecodeBmpPixels, with no second buffer as large as the
// picture.
bool Fits24InPlace(const BmpLayout& layout, const FileWords& file);
PixelBitmap Decode24InPlace(const BmpLayout& layout, FileWords&& file);

}  // namespace platform
