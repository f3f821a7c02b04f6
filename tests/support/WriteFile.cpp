/*
 * Writes through one binary stream, the byte overload passing its data on as text.
 */
#include "tests/support/WriteFile.h"

#include <fstream>
#include <stdexcept>

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closed before the check, because buffered data may fail to reach the file only now.
  out.close();
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}
