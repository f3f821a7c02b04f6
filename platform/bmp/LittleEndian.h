#pragma once

#include <cstdint>

namespace platform {

// Little-endian fields of a file, whatever the processor's own byte order.
// Compilers turn these into single loads where the processor allows it.
inline uint32_t Le16(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

inline uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace platform
