#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "tests/support/BmpWriter.h"

// One well-formed file of each kind the reader accepts, with the colours its
// pixels were written with, top row first.
struct BmpVariant {
  std::string name;
  bmpwrite::Image image;
  std::vector<platform::TColor> expected;
  // Qt rounds channels narrower than 8 bits its own way (5-bit 31 is 248)
  // and refuses 52- and 56-byte headers.
  bool qtAgrees = true;
};

// Test names in place of byte dumps.
inline void PrintTo(const BmpVariant& v, std::ostream* os) {
  *os << v.name;
}

std::vector<BmpVariant> BmpVariants();

// A channel of `bits` bits scaled to 8 bits to the nearest whole number,
// computed in floating point as an oracle independent of the reader's tables.
uint32_t Expand(uint32_t value, uint32_t bits);
