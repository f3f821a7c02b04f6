#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/Types.h"

namespace platform {

// What the headers of a BMP file say about its pixels, checked and ready for
// the pixel decoders. Everything here has been validated against the file's
// size and the picture caps; decoders may rely on it.

enum class BmpPixelFormat {
  Indexed1,
  Indexed4,
  Indexed8,
  Direct16,  // channels described by Masks
  Rgb24,
  Direct32,  // channels described by Masks
  Rle8,
  Rle4,
};

// A contiguous run of bits holding one colour channel; an empty mask reads as 0.
struct BmpChannelMask {
  uint32_t Mask = 0;
  uint32_t Shift = 0;  // position of the lowest bit
  uint32_t Bits = 0;   // number of bits
};

struct BmpLayout {
  int32_t Width = 0;
  int32_t Height = 0;    // always positive
  bool TopDown = false;  // rows stored top first
  BmpPixelFormat Format = BmpPixelFormat::Rgb24;
  // The colour table, padded with black: any index past the file's table reads black.
  std::array<TColor, 256> Palette{};
  BmpChannelMask Red, Green, Blue;  // Direct16 and Direct32 only
  size_t PixelOffset = 0;           // from the start of the file; never past its end
};

// 32-bit pixels that are 0x??RRGGBB words as they stand.
inline bool IsPlain32(const BmpLayout& l) {
  return l.Format == BmpPixelFormat::Direct32 && l.Red.Mask == 0xFF0000 &&
         l.Green.Mask == 0x00FF00 && l.Blue.Mask == 0x0000FF;
}

// Reads and checks the headers, masks and colour table of a non-empty file.
// Throws Exception naming the fault.
BmpLayout ParseBmpLayout(std::span<const uint8_t> file);

}  // namespace platform
