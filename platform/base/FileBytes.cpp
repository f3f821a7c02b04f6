#include "platform/base/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#ifdef _WIN32
#include <io.h>

#include <filesystem>
#else
#include <unistd.h>
#endif

#include "platform/base/Exception.h"

namespace platform {

namespace {

std::string Quoted(const std::string& fileName) {
  return "\"" + fileName + "\"";
}

// Why the last call failed; taken before anything else can change errno.
std::string Failure(const char* what, const std::string& fileName) {
  const int error = errno;
  return std::string(what) + " " + Quoted(fileName) + ": " + std::strerror(error);
}

// The few calls that differ between the C libraries, with one meaning.
#ifdef _WIN32
using FileStatus = struct _stat64;

int OpenForReading(const std::string& fileName) {
  // The program's strings are UTF-8; the wide call takes any name.
  const std::filesystem::path path(
      std::u8string(reinterpret_cast<const char8_t*>(fileName.data()), fileName.size()));
  // Windows opens no directory, and says only "permission denied": the
  // reason is worth giving as it is given elsewhere.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    errno = EISDIR;
    return -1;
  }
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int Status(int fd, FileStatus& status) {
  return _fstat64(fd, &status);
}
bool IsRegular(const FileStatus& status) {
  return (status.st_mode & _S_IFMT) == _S_IFREG;
}
bool IsDirectory(const FileStatus& status) {
  return (status.st_mode & _S_IFMT) == _S_IFDIR;
}
long long ReadSome(int fd, uint8_t* into, size_t count) {
  return _read(fd, into, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
}
void CloseFile(int fd) {
  _close(fd);
}
#else
using FileStatus = struct stat;

int OpenForReading(const std::string& fileName) {
  // Without blocking: opening a FIFO that nobody writes to would otherwise
  // wait for a writer forever.
  return open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int Status(int fd, FileStatus& status) {
  return fstat(fd, &status);
}
bool IsRegular(const FileStatus& status) {
  return S_ISREG(status.st_mode);
}
bool IsDirectory(const FileStatus& status) {
  return S_ISDIR(status.st_mode);
}
long long ReadSome(int fd, uint8_t* into, size_t count) {
  long long got = 0;
  do {
    got = read(fd, into, count);
  } while (got < 0 && errno == EINTR);
  return got;
}
void CloseFile(int fd) {
  close(fd);
}
#endif

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() { CloseFile(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

 private:
  int fd_;
};

std::string TooLarge(const std::string& fileName, const std::string& size, uint64_t maxBytes) {
  return "File " + Quoted(fileName) + " is too large (" + size + " bytes, at most " +
         std::to_string(maxBytes) + ")";
}

struct HandedOver {
  uint64_t size = 0;
  std::vector<uint32_t> words;
};

size_t WordsFor(uint64_t bytes) {
  return static_cast<size_t>((bytes + 3) / 4);
}

// Constructed on first use: a host may hand files over before the
// program's static objects are made.
std::map<std::string, HandedOver>& HandedOverFiles() {
  static std::map<std::string, HandedOver> files;
  return files;
}

bool onlyHandedOver = false;

}  // namespace

std::span<uint8_t> HandOverFile(const std::string& fileName, uint64_t size, bool keepBytes) {
  HandedOver& file = HandedOverFiles()[fileName];
  file.size = size;
  file.words.clear();
  file.words.shrink_to_fit();
  if (!keepBytes) {
    return {};
  }
  if (size > SIZE_MAX / 2) {
    throw Exception(TooLarge(fileName, std::to_string(size), SIZE_MAX / 2));
  }
  file.words.reserve(std::max(WordsFor(size), static_cast<size_t>(size / 3) + 1));
  file.words.resize(WordsFor(size));
  return {BytesOf(file.words), static_cast<size_t>(size)};
}

void ReadOnlyHandedOverFiles(bool only) {
  onlyHandedOver = only;
}

FileWords ReadFileWords(const std::string& fileName, uint64_t maxBytes) {
  auto& handedOver = HandedOverFiles();
  if (auto found = handedOver.find(fileName); found != handedOver.end()) {
    HandedOver file = std::move(found->second);
    handedOver.erase(found);
    if (file.size > maxBytes) {
      throw Exception(TooLarge(fileName, std::to_string(file.size), maxBytes));
    }
    if (file.words.size() != WordsFor(file.size)) {
      throw Exception("Cannot read file " + Quoted(fileName) + ": its bytes were not handed over");
    }
    return {std::move(file.words), static_cast<size_t>(file.size)};
  }
  if (onlyHandedOver) {
    errno = ENOENT;
    throw Exception(Failure("Cannot open file", fileName));
  }
  const int fd = OpenForReading(fileName);
  if (fd < 0) {
    throw Exception(Failure("Cannot open file", fileName));
  }
  const OpenFile file(fd);
  // Asked of the open file itself, so nothing can swap the name meanwhile.
  FileStatus status{};
  if (Status(fd, status) != 0) {
    throw Exception(Failure("Cannot read file", fileName));
  }
  if (IsDirectory(status)) {
    throw Exception("Cannot open file " + Quoted(fileName) + ": it is a directory");
  }
  // A FIFO, socket or device has no end a picture could be read to.
  if (!IsRegular(status)) {
    throw Exception("Cannot open file " + Quoted(fileName) + ": it is not a regular file");
  }
  // The size is only a first guess: files such as those in /proc report 0
  // and still hold bytes, and a file may grow while it is read. The cap
  // bounds what is read, whatever the size said.
  const uint64_t declared = status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
  if (declared > maxBytes) {
    throw Exception(TooLarge(fileName, std::to_string(declared), maxBytes));
  }
  // Room for one byte more than the size says, so that a file which is as
  // long as it says ends with the next read and is read in one allocation.
  size_t room = static_cast<size_t>(declared) + 1;
  std::vector<uint32_t> words(WordsFor(room));
  // One byte past the cap is enough to know the file is too large.
  const uint64_t readLimit = std::min<uint64_t>(maxBytes, SIZE_MAX / 2) + 1;
  size_t filled = 0;
  while (true) {
    if (filled == room) {
      constexpr uint64_t Chunk = uint64_t{64} * 1024;
      room = static_cast<size_t>(
          std::min<uint64_t>(readLimit, filled + std::max<uint64_t>(Chunk, filled)));
      words.resize(WordsFor(room));
    }
    const long long got = ReadSome(fd, BytesOf(words) + filled, room - filled);
    if (got < 0) {
      throw Exception(Failure("Cannot read file", fileName));
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<size_t>(got);
    if (filled > maxBytes) {
      throw Exception(TooLarge(fileName, "more than " + std::to_string(maxBytes), maxBytes));
    }
  }
  // The last word's bytes past the end stay zero, as the words were made.
  words.resize(WordsFor(filled));
  return {std::move(words), filled};
}

}  // namespace platform
