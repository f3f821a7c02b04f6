#pragma once

#include <cstdint>

namespace platform {

// Rectangles and colours as the program sees them: client pixels, origin
// top-left, right and bottom one past the last pixel.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRect{left, top, right, bottom};
}

// Pixels and colours are 0x00RRGGBB; the top byte is always zero.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xF0F0F0;

// Not named RGB: that is a macro of the Windows headers, with the bytes the
// other way round.
constexpr TColor RgbColor(uint8_t r, uint8_t g, uint8_t b) {
  return (TColor{r} << 16) | (TColor{g} << 8) | TColor{b};
}

}  // namespace platform
