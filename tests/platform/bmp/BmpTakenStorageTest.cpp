#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/FileBytes.h"
#include "platform/bmp/BmpReader.h"
#include "tests/platform/bmp/BmpVariants.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Header;
using bmpwrite::Image;

namespace {

FileWords Taken(std::span<const uint8_t> bytes) {
  FileWords file{std::vector<uint32_t>((bytes.size() + 3) / 4), bytes.size()};
  if (!bytes.empty()) {
    std::memcpy(file.Words.data(), bytes.data(), bytes.size());
  }
  return file;
}

// What a decoding gave: the picture, or the refusal's message.
struct Outcome {
  PixelBitmap pixels;
  std::string refusal;
};

template <typename Decode>
Outcome Decoded(Decode decode) {
  try {
    return {decode(), ""};
  } catch (const Exception& e) {
    return {PixelBitmap(), e.Message()};
  }
}

// Plain 32-bit files the way they come: either row order, widths off the
// vector steps, pixels not on a word boundary of the file, bytes after the
// pixels, and a top byte in every pixel that must not show.
std::vector<Image> Plain32Images() {
  struct Shape {
    int32_t width, height;
    bool topDown;
    Compression compression;
    Header header;
    uint32_t gap;
  };
  const Shape shapes[] = {
      {13, 5, false, Compression::Rgb, Header::Info, 0},
      {13, 5, true, Compression::Rgb, Header::Info, 0},
      {1, 1, false, Compression::Rgb, Header::Info, 0},
      {3, 4, true, Compression::Rgb, Header::V5, 1},
      {7, 6, false, Compression::BitFields, Header::Info, 2},
      {5, 3, true, Compression::BitFields, Header::V4, 3},
  };
  std::vector<Image> images;
  for (const Shape& s : shapes) {
    Image img;
    img.width = s.width;
    img.height = s.height;
    img.topDown = s.topDown;
    img.bits = 32;
    img.header = s.header;
    img.compression = s.compression;
    img.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    img.gap = s.gap;
    for (int32_t i = 0; i < s.width * s.height; ++i) {
      img.pixels.push_back(0xA5000000u ^ (static_cast<uint32_t>(i) * 2654435761u));
    }
    images.push_back(img);
  }
  return images;
}

std::string Describe(const Image& img) {
  return std::to_string(img.width) + " x " + std::to_string(img.height) + " at " +
         std::to_string(img.bits) + " bits" + (img.topDown ? ", top down" : "") + ", gap " +
         std::to_string(img.gap);
}

// Taking the file's storage must change nothing the reader gives, for any
// file cut anywhere: the same pixels, or the same refusal. Plain 32-bit
// pictures take the in-place path, every other kind the general one.
TEST(BmpTakenStorage, GivesThePixelsOfTheFileReadInPlace) {
  std::vector<Image> images = Plain32Images();
  for (const BmpVariant& v : BmpVariants()) {
    images.push_back(v.image);
  }
  for (Image& img : images) {
    std::vector<uint8_t> file = bmpwrite::Write(img);
    file.insert(file.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});  // more than the pixels need
    SCOPED_TRACE(Describe(img));
    for (size_t kept = 0; kept <= file.size(); ++kept) {
      const std::span<const uint8_t> cut(file.data(), kept);
      const Outcome general = Decoded([&] { return DecodeBmp(cut); });
      const Outcome taken = Decoded([&] { return DecodeBmp(Taken(cut)); });
      EXPECT_EQ(taken.refusal, general.refusal) << kept << " bytes";
      EXPECT_TRUE(taken.pixels == general.pixels) << kept << " bytes";
    }
  }
}

// A whole plain 32-bit file needs no second buffer: the picture is stored
// in the words the file was read into, down to one handed over by a host.
TEST(BmpTakenStorage, PlainPixelsKeepTheStorageTheFileWasHandedOverIn) {
  const std::string name = "handed-over/background.bmp";
  for (const Image& img : Plain32Images()) {
    SCOPED_TRACE(Describe(img));
    const std::vector<uint8_t> file = bmpwrite::Write(img);
    const std::span<uint8_t> room = HandOverFile(name, file.size(), true);
    ASSERT_EQ(room.size(), file.size());
    std::memcpy(room.data(), file.data(), file.size());

    const PixelBitmap pixels = DecodeBmp(ReadFileWords(name, 1 << 20));
    EXPECT_EQ(static_cast<const void*>(pixels.Data()), static_cast<const void*>(room.data()))
        << "the pixels were decoded into a buffer of their own";
    EXPECT_TRUE(pixels == DecodeBmp(file));
  }
}

}  // namespace
