#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/Types.h"

namespace platform {

// Vector versions of the hottest row decoders, chosen when the program runs
// on a processor that has the instructions. Each decodes a leading part of
// the row, in whole steps, and returns how many pixels it did (0 when the
// processor lacks the instructions); the caller does the rest its plain way.
// Each reads only the bytes of the pixels it decodes.

// A palette split into byte planes, for lookups of 64 indices at once.
struct PalettePlanes {
  explicit PalettePlanes(const TColor* palette);  // 256 entries
  alignas(64) uint8_t Blue[256] = {};
  alignas(64) uint8_t Green[256] = {};
  alignas(64) uint8_t Red[256] = {};
};

int32_t Row8Vector(const uint8_t* src, uint32_t* dst, int32_t count, const PalettePlanes& planes);
int32_t Row4Vector(const uint8_t* src, uint32_t* dst, int32_t count, const PalettePlanes& planes);
int32_t Row24Vector(const uint8_t* src, uint32_t* dst, int32_t count);

}  // namespace platform
