#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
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

// The file's bytes in words with room for `roomWords` words, as a host that
// hands files over gives them.
FileWords Taken(std::span<const uint8_t> bytes, size_t roomWords = 0) {
  FileWords file{std::vector<uint32_t>(), bytes.size()};
  file.Words.reserve(roomWords);
  file.Words.resize((bytes.size() + 3) / 4);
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

struct Shape {
  int32_t width, height;
  bool topDown;
  Compression compression;
  Header header;
  uint32_t gap;
};

std::vector<Image> ImagesOf(uint16_t bits, std::initializer_list<Shape> shapes) {
  std::vector<Image> images;
  for (const Shape& s : shapes) {
    Image img;
    img.width = s.width;
    img.height = s.height;
    img.topDown = s.topDown;
    img.bits = bits;
    img.header = s.header;
    img.compression = s.compression;
    img.gap = s.gap;
    if (s.compression == Compression::BitFields) {
      img.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    const uint32_t kept = bits == 32 ? 0xFFFFFFFFu : 0xFFFFFFu;
    for (int32_t i = 0; i < s.width * s.height; ++i) {
      img.pixels.push_back((0xA5000000u ^ (static_cast<uint32_t>(i) * 2654435761u)) & kept);
    }
    images.push_back(img);
  }
  return images;
}

// Plain 32-bit files the way they come: either row order, widths off the
// vector steps, pixels not on a word boundary of the file, bytes after the
// pixels, and a top byte in every pixel that must not show.
std::vector<Image> Plain32Images() {
  return ImagesOf(32, {
                          {13, 5, false, Compression::Rgb, Header::Info, 0},
                          {13, 5, true, Compression::Rgb, Header::Info, 0},
                          {1, 1, false, Compression::Rgb, Header::Info, 0},
                          {3, 4, true, Compression::Rgb, Header::V5, 1},
                          {7, 6, false, Compression::BitFields, Header::Info, 2},
                          {5, 3, true, Compression::BitFields, Header::V4, 3},
                      });
}

// 24-bit files decoded over their own bytes: rows with every padding (widths
// 4 to 7), widths too narrow to gain on their bytes, pixels that start off a
// word boundary, and headers so long that the first rows' words would
// overtake their bytes (64 rows for 4 pixels a row after a gap of 200
// bytes, more than the picture has; 20 of 40 rows of 9 pixels after 100).
std::vector<Image> Rgb24Images() {
  return ImagesOf(24, {
                          {4, 9, false, Compression::Rgb, Header::Info, 0},
                          {5, 7, true, Compression::Rgb, Header::Info, 1},
                          {6, 6, false, Compression::Rgb, Header::V4, 2},
                          {7, 5, true, Compression::Rgb, Header::V5, 3},
                          {13, 5, false, Compression::Rgb, Header::Info, 0},
                          {1, 3, false, Compression::Rgb, Header::Info, 0},
                          {3, 4, true, Compression::Rgb, Header::Info, 0},
                          {4, 12, false, Compression::Rgb, Header::Info, 200},
                          {9, 40, true, Compression::Rgb, Header::Info, 100},
                      });
}

std::string Describe(const Image& img) {
  return std::to_string(img.width) + " x " + std::to_string(img.height) + " at " +
         std::to_string(img.bits) + " bits" + (img.topDown ? ", top down" : "") + ", gap " +
         std::to_string(img.gap);
}

// Taking the file's storage must change nothing the reader gives, for any
// file cut anywhere, in words with room for the picture or without: the
// same pixels, or the same refusal. Plain 32-bit pictures, and 24-bit ones
// given the room, take the in-place paths, every other kind the general one.
TEST(BmpTakenStorage, GivesThePixelsOfTheFileReadInPlace) {
  std::vector<Image> images = Plain32Images();
  for (const Image& img : Rgb24Images()) {
    images.push_back(img);
  }
  for (const BmpVariant& v : BmpVariants()) {
    images.push_back(v.image);
  }
  for (Image& img : images) {
    std::vector<uint8_t> file = bmpwrite::Write(img);
    file.insert(file.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});  // more than the pixels need
    SCOPED_TRACE(Describe(img));
    const size_t pictureWords = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    for (size_t kept = 0; kept <= file.size(); ++kept) {
      const std::span<const uint8_t> cut(file.data(), kept);
      const Outcome general = Decoded([&] { return DecodeBmp(cut); });
      for (const size_t room : {size_t{0}, pictureWords}) {
        const Outcome taken = Decoded([&] { return DecodeBmp(Taken(cut, room)); });
        EXPECT_EQ(taken.refusal, general.refusal) << kept << " bytes, room " << room;
        EXPECT_TRUE(taken.pixels == general.pixels) << kept << " bytes, room " << room;
      }
    }
  }
}

// A whole plain 32-bit or 24-bit file needs no second buffer: the picture
// is stored in the words the file was handed over in by a host, and so is
// one a byte short.
TEST(BmpTakenStorage, PixelsKeepTheStorageTheFileWasHandedOverIn) {
  const std::string name = "handed-over/background.bmp";
  std::vector<Image> images = Plain32Images();
  for (const Image& img : Rgb24Images()) {
    if (img.width >= 4) {
      images.push_back(img);
    }
  }
  for (const Image& img : images) {
    SCOPED_TRACE(Describe(img));
    std::vector<uint8_t> file = bmpwrite::Write(img);
    for (const size_t cut : {size_t{0}, size_t{1}}) {
      file.resize(file.size() - cut);
      const std::span<uint8_t> room = HandOverFile(name, file.size(), true);
      ASSERT_EQ(room.size(), file.size());
      std::memcpy(room.data(), file.data(), file.size());

      const PixelBitmap pixels = DecodeBmp(ReadFileWords(name, 1 << 20));
      EXPECT_EQ(static_cast<const void*>(pixels.Data()), static_cast<const void*>(room.data()))
          << "the pixels were decoded into a buffer of their own, cut by " << cut;
      EXPECT_TRUE(pixels == DecodeBmp(file));
    }
  }
}

}  // namespace
