#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Small builders for picture files the tests write themselves: a valid file
// to start from and the header fields to spoil it with.
namespace BmpBytes {

// Offsets of the header fields the tests change.
inline constexpr size_t kWidth = 18;
inline constexpr size_t kHeight = 22;
inline constexpr size_t kPlanes = 26;
inline constexpr size_t kBitCount = 28;
inline constexpr size_t kCompression = 30;
inline constexpr size_t kHeadersEnd = 54;

// A mid-grey 24-bit picture with a 40-byte info header.
Bytes Rgb24(int32_t width, int32_t height);
// An 8-bit picture with a full 256-colour table.
Bytes Indexed8(int32_t width, int32_t height);

void Put16(Bytes& bytes, size_t at, uint16_t value);
void Put32(Bytes& bytes, size_t at, uint32_t value);
Bytes Prefix(const Bytes& bytes, size_t length);

}  // namespace BmpBytes
