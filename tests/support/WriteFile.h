#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// Writes the bytes, or the text as it is, to path, replacing any file
// there. Throws std::runtime_error naming the path when the file cannot be
// written whole.
void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);
