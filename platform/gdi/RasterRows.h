#pragma once

#include <cstdint>

namespace platform {

// The per-row pixel loops behind DrawPixels. Destination and source rows
// never overlap. A column table holds, for each destination pixel, the
// index of its source pixel in the source row: non-decreasing, each in
// [0, sourceWidth).

constexpr uint32_t ColourBits = 0x00FFFFFF;

void CopyRow(uint32_t* d, const uint32_t* s, int32_t n);

// Leaves out source pixels equal to key in all 24 colour bits.
void CopyRowKeyed(uint32_t* d, const uint32_t* s, int32_t n, uint32_t key);

// Picks the fastest loop the processor runs, once.
void StretchRow(uint32_t* d, const uint32_t* sourceRow, int32_t sourceWidth, const int32_t* columns,
                int32_t n);

// The loop every processor runs; StretchRow must give the same pixels.
void StretchRowPortable(uint32_t* d, const uint32_t* sourceRow, const int32_t* columns, int32_t n);

void StretchRowKeyed(uint32_t* d, const uint32_t* sourceRow, const int32_t* columns, int32_t n,
                     uint32_t key);

}  // namespace platform
