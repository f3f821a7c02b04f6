// Pictures the game cannot use, each in turn in the place of one of the
// three files: the game says so once and ends cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/GameTest.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

namespace {

namespace fs = std::filesystem;
using bmpwrite::Put16;
using bmpwrite::Put32;
using Bytes = std::vector<uint8_t>;

// A plain mid-grey picture to spoil.
Bytes Rgb24(int32_t width, int32_t height) {
  bmpwrite::Image image;
  image.width = width;
  image.height = height;
  image.bits = 24;
  image.pixels.assign(static_cast<size_t>(width * height), 0x808080);
  return bmpwrite::Write(image);
}

// An 8-bit picture with a full grey colour table.
Bytes Indexed8(int32_t width, int32_t height) {
  bmpwrite::Image image;
  image.width = width;
  image.height = height;
  image.bits = 8;
  for (uint32_t i = 0; i < 256; ++i) {
    image.palette.push_back(i * 0x010101);
  }
  image.pixels.assign(static_cast<size_t>(width * height), 1);
  return bmpwrite::Write(image);
}

Bytes Prefix(const Bytes& bytes, size_t length) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

struct BadPicture {
  std::string name;
  // Puts the bad picture at the given path.
  std::function<void(const fs::path&)> place;
};

BadPicture FromBytes(std::string name, Bytes bytes) {
  return {std::move(name), [bytes](const fs::path& path) { WriteFile(path, bytes); }};
}

Bytes Changed(Bytes bytes, const std::function<void(Bytes&)>& change) {
  change(bytes);
  return bytes;
}

std::vector<BadPicture> BadPictures() {
  const Bytes good = Rgb24(8, 4);
  return {
      FromBytes("cut within the file header", Prefix(good, 10)),
      FromBytes("cut within the info header", Prefix(good, 30)),
      FromBytes("signature BX", Changed(good, [](Bytes& b) { b[1] = 'X'; })),
      FromBytes("100000 x 100000 pixels declared", Changed(good,
                                                           [](Bytes& b) {
                                                             Put32(b, bmpwrite::WidthAt, 100000);
                                                             Put32(b, bmpwrite::HeightAt, 100000);
                                                           })),
      FromBytes("zero planes", Changed(good, [](Bytes& b) { Put16(b, bmpwrite::PlanesAt, 0); })),
      FromBytes("RLE8 declared for 24 bits per pixel",
                Changed(good, [](Bytes& b) { Put32(b, bmpwrite::CompressionAt, 1); })),
      FromBytes("RLE8 picture stored top-down", Changed(Indexed8(8, 4),
                                                        [](Bytes& b) {
                                                          Put32(b, bmpwrite::CompressionAt, 1);
                                                          Put32(b, bmpwrite::HeightAt,
                                                                static_cast<uint32_t>(-4));
                                                        })),
      FromBytes("colour table cut short", Prefix(Indexed8(8, 4), bmpwrite::InfoEnd + 40)),
      {"a folder in the file's place", [](const fs::path& path) { fs::create_directory(path); }},
      {"file missing", [](const fs::path&) {}},
  };
}

class BadPicturesTest : public GameTest {
 protected:
  // Every bad picture in turn as `file`, the other two good.
  void ExpectEachRefusedAs(const std::string& file) {
    const std::vector<std::string> files = {"background.bmp", "ball.bmp", "paddle.bmp"};
    for (const BadPicture& bad : BadPictures()) {
      SCOPED_TRACE(bad.name + " as " + file);
      TempDir folder("rondalin-bad");
      for (const std::string& other : files) {
        if (other != file) {
          fs::copy_file(fs::path(kSampleAssets) / other, folder.Path() / other);
        }
      }
      bad.place(folder.Path() / file);
      game = std::make_unique<RunningGame>(x, folder.Path());
      ExpectRefusedOnce();
      game.reset();
      if (HasFatalFailure()) {
        return;
      }
    }
  }
};

// One X server for each file's whole table: a fresh one per case would
// double the time for nothing the cases need.
TEST_F(BadPicturesTest, BadBackgroundIsRefusedWithOneMessage) {
  ExpectEachRefusedAs("background.bmp");
}

TEST_F(BadPicturesTest, BadBallIsRefusedWithOneMessage) {
  ExpectEachRefusedAs("ball.bmp");
}

TEST_F(BadPicturesTest, BadPaddleIsRefusedWithOneMessage) {
  ExpectEachRefusedAs("paddle.bmp");
}

}  // namespace
