#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The whole content of a regular file, the name used as given (relative to
// the working directory), read to its end. Throws Exception naming the file
// when it cannot be opened or read, when it is not a regular file (a
// directory, FIFO, socket or device), or when it holds more than maxBytes:
// never more than maxBytes + 1 bytes are held, whatever size the file reports.
std::vector<uint8_t> ReadFileBytes(const std::string& fileName, uint64_t maxBytes);

}  // namespace platform
