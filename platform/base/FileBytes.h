#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The whole content of a file, the name used as given (relative to the
// working directory). Throws Exception naming the file when it cannot be
// opened or read, or when it holds more than maxBytes: the size is checked
// before anything is allocated.
std::vector<uint8_t> ReadFileBytes(const std::string& fileName, uint64_t maxBytes);

}  // namespace platform
