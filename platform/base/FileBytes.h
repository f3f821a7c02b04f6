#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A file's bytes held in 32-bit words, the last one padded with zeros: a
// reader of a picture whose pixels are stored as such words may keep this
// storage for them rather than hold the picture twice. The words may have
// room past the file (their capacity) for a reader that needs more.
struct FileWords {
  std::vector<uint32_t> Words;
  size_t Size = 0;  // in bytes

  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(Words.data()), Size};
  }
};

// The bytes of words as a file's bytes lie in them.
inline uint8_t* BytesOf(std::vector<uint32_t>& words) {
  return reinterpret_cast<uint8_t*>(words.data());
}

// The whole content of a regular file, the name used as given (relative to
// the working directory), read to its end; the held room is rounded up to
// whole words. Throws Exception naming the file when it cannot be opened or
// read, when it is not a regular file (a directory, FIFO, socket or
// device), or when it holds more than maxBytes: never more than maxBytes + 1
// bytes are held, whatever size the file reports.
//
// Bytes handed over for the name (HandOverFile) are taken instead of the
// file, once: the next read of the name reads the file system again, unless
// only handed-over files are read (ReadOnlyHandedOverFiles).
FileWords ReadFileWords(const std::string& fileName, uint64_t maxBytes);

// Hands over the content of a file the program is going to read, in place
// of the file: a host that holds a file's bytes (a browser page, which
// downloads the pictures) puts them straight where the program reads them,
// so they are never held twice. Gives size bytes of room for them, to be
// filled before the read, in words with room for a third of the size more
// (a 24-bit picture's pixels take 4/3 of its file), untouched until a
// reader uses it; with keepBytes false, none: the read then refuses
// the file for its size, as it would refuse a file that large. Should the
// room not be had (it throws then), the file is left handed over as with
// keepBytes false.
std::span<uint8_t> HandOverFile(const std::string& fileName, uint64_t size, bool keepBytes);

// For a host whose program has no file system of its own (the browser page
// is built without one): with only true, what was handed over is the whole
// working directory, so any other name reads as a missing file and the file
// system is never asked. Off until a host turns it on.
void ReadOnlyHandedOverFiles(bool only);

}  // namespace platform
