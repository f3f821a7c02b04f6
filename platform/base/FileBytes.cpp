#include "platform/base/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/base/Exception.h"

namespace platform {

namespace {

std::string Quoted(const std::string& fileName) {
  return "\"" + fileName + "\"";
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& fileName, uint64_t maxBytes) {
  std::ifstream in(fileName, std::ios::binary);
  // A directory opens like a file on Linux and reports a nonsense size; on
  // Windows it does not open, and the reason is worth saying there too.
  std::error_code error;
  if (std::filesystem::is_directory(fileName, error)) {
    throw Exception("Cannot open file " + Quoted(fileName) + ": it is a directory");
  }
  if (!in) {
    throw Exception("Cannot open file " + Quoted(fileName));
  }
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in || end < 0) {
    throw Exception("Cannot read file " + Quoted(fileName));
  }
  const auto size = static_cast<uint64_t>(end);
  if (size > maxBytes) {
    throw Exception("File " + Quoted(fileName) + " is too large (" + std::to_string(size) +
                    " bytes, at most " + std::to_string(maxBytes) + ")");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    throw Exception("Cannot read file " + Quoted(fileName));
  }
  return bytes;
}

}  // namespace platform
