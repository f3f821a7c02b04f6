#include "platform/base/FileBytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

using namespace platform;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes a read gives, as the reader of a picture sees them.
Bytes ReadFileBytes(const std::string& fileName, uint64_t maxBytes) {
  const FileWords file = ReadFileWords(fileName, maxBytes);
  const std::span<const uint8_t> bytes = file.Bytes();
  return {bytes.begin(), bytes.end()};
}

class FileBytes : public testing::Test {
 protected:
  fs::path Write(const std::string& name, const Bytes& bytes) {
    fs::path path = dir_ / name;
    WriteFile(path, bytes);
    return path;
  }

  // The exception's message, or a failure when the file was read.
  static std::string Refusal(const fs::path& path, uint64_t maxBytes = 1 << 20) {
    try {
      const Bytes bytes = ReadFileBytes(path.string(), maxBytes);
      ADD_FAILURE() << path << " read as " << bytes.size() << " bytes";
      return "";
    } catch (const Exception& e) {
      return e.Message();
    }
  }

  const TempDir scratch_{"rondalin-filebytes"};
  const fs::path dir_ = scratch_.Path();
};

// Bytes that differ from one offset to the next, so a chunk read twice or
// skipped shows.
Bytes Counting(size_t n) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  }
  return bytes;
}

TEST_F(FileBytes, RegularFilesAreReadWholeUpToTheCap) {
  struct Case {
    const char* name;
    size_t size;
    uint64_t maxBytes;
  };
  const Case cases[] = {
      {"empty", 0, 100},
      {"small", 10, 100},
      {"exactly the cap", 100, 100},
      {"many read chunks", 300000, 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes written = Counting(c.size);
    EXPECT_EQ(ReadFileBytes(Write("file.bmp", written).string(), c.maxBytes), written);
  }
}

TEST_F(FileBytes, AnythingButARegularFileWithinTheCapIsRefused) {
  ASSERT_EQ(mkfifo((dir_ / "pipe.bmp").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.bmp");
  fs::create_symlink("/dev/zero", dir_ / "zero.bmp");
  struct Case {
    fs::path path;
    std::string says;
  };
  const Case cases[] = {
      {dir_ / "folder.bmp", "directory"},
      {"/dev/zero", "not a regular file"},
      // Reads as empty, which must not pass for a 0-byte picture.
      {"/dev/null", "not a regular file"},
      {"/dev/urandom", "not a regular file"},
      {dir_ / "zero.bmp", "not a regular file"},
      {dir_ / "missing.bmp", "Cannot open"},
      {Write("too-large.bmp", Counting(101)), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const std::string message = Refusal(c.path, 100);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find(c.path.filename().string()), std::string::npos) << message;
  }
}

TEST_F(FileBytes, FifoWithoutAWriterIsRefusedAtOnce) {
  const fs::path fifo = dir_ / "pipe.bmp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [&] { return Refusal(fifo); });
  if (reading.wait_for(30s) == std::future_status::timeout) {
    // A writer that comes and goes lets the stuck reader return.
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    reading.wait();
    FAIL() << "the reader waited for a writer";
  }
  const std::string message = reading.get();
  EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
}

// Files in /proc say they hold 0 bytes and still hold some.
TEST_F(FileBytes, FileThatUnderstatesItsSizeIsReadToItsEndWithinTheCap) {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const Bytes expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(expected.size(), 4u);
  struct stat status {};
  ASSERT_EQ(stat("/proc/self/cmdline", &status), 0);
  ASSERT_EQ(status.st_size, 0) << "this kernel tells the size; the case needs one that does not";

  EXPECT_EQ(ReadFileBytes("/proc/self/cmdline", 1 << 20), expected);
  EXPECT_EQ(ReadFileBytes("/proc/self/cmdline", expected.size()), expected);
  const std::string message = Refusal("/proc/self/cmdline", expected.size() - 1);
  EXPECT_NE(message.find("too large"), std::string::npos) << message;
}

}  // namespace

// A host (the browser page) hands a file's bytes over in place of the file:
// they are read once, where they were put, and the file system is read
// again after that.
TEST_F(FileBytes, HandedOverBytesAreReadOnceInPlaceOfTheFile) {
  const fs::path path = Write("ball.bmp", Bytes{1, 2, 3});
  const std::span<uint8_t> room = HandOverFile(path.string(), 4, true);
  ASSERT_EQ(room.size(), 4u);
  std::fill(room.begin(), room.end(), uint8_t{9});
  const uint8_t* where = room.data();

  const FileWords handed = ReadFileWords(path.string(), 100);
  const std::span<const uint8_t> bytes = handed.Bytes();
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{9, 9, 9, 9}));
  EXPECT_EQ(bytes.data(), where) << "the handed-over bytes were copied";
  EXPECT_EQ(ReadFileBytes(path.string(), 100), (Bytes{1, 2, 3}));
}

// A host whose program has no file system (the browser page) reads only
// what it handed over: a file on disk is not there for the program, and a
// handed-over file, once read, is gone.
TEST_F(FileBytes, WithOnlyHandedOverFilesEveryOtherNameIsMissing) {
  struct OnlyHandedOver {
    OnlyHandedOver() { ReadOnlyHandedOverFiles(true); }
    ~OnlyHandedOver() { ReadOnlyHandedOverFiles(false); }
    OnlyHandedOver(const OnlyHandedOver&) = delete;
    OnlyHandedOver& operator=(const OnlyHandedOver&) = delete;
  };
  const fs::path handed = Write("ball.bmp", Bytes{1, 2, 3});
  const fs::path onDisk = Write("paddle.bmp", Bytes{4, 5});
  const std::string missing = std::string(": ") + std::strerror(ENOENT);
  {
    const OnlyHandedOver only;
    HandOverFile(handed.string(), 1, true)[0] = 7;
    EXPECT_EQ(ReadFileBytes(handed.string(), 100), Bytes{7});
    for (const fs::path& path : {onDisk, handed}) {
      SCOPED_TRACE(path.string());
      const std::string message = Refusal(path);
      EXPECT_EQ(message, "Cannot open file \"" + path.string() + "\"" + missing);
    }
  }
  EXPECT_EQ(ReadFileBytes(onDisk.string(), 100), (Bytes{4, 5})) << "the file system stayed shut";
}

TEST_F(FileBytes, HandedOverFileIsRefusedForItsSizeAsAFileWouldBe) {
  const fs::path path = dir_ / "background.bmp";
  const struct {
    const char* name;
    uint64_t size;
    bool kept;
    const char* says;
  } cases[] = {
      {"too large, its bytes never held", 101, false, "too large (101 bytes, at most 100)"},
      {"too large, its bytes held", 101, true, "too large (101 bytes, at most 100)"},
      {"within the cap, its bytes not handed over", 50, false, "were not handed over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(HandOverFile(path.string(), c.size, c.kept).empty() != c.kept);
    const std::string message = Refusal(path, 100);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find("background.bmp"), std::string::npos) << message;
  }
}
