// Writes the fuzz seed corpus: one small file of each kind the BMP reader
// knows, made with the tests' writer. Usage: bmp_make_corpus <directory>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/BmpWriter.h"
#include "tests/support/WriteFile.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Header;
using bmpwrite::Image;

namespace {

// Makes a picture of 7 x 5 pixels. The odd width leaves rows that do not fill a multiple of four
// bytes at most depths: at 24 bits a row has 21 bytes, at 16 bits 14.
Image Picture(uint16_t bits, Header header = Header::Info,
              Compression compression = Compression::Rgb) {
  Image img;
  img.width = 7;
  img.height = 5;
  img.bits = bits;
  img.header = header;
  img.compression = compression;
  // Zero for depths without a palette; the pixel loop below uses it to tell the two kinds apart.
  const uint32_t colours = bits <= 8 ? (1u << bits) : 0;
  for (uint32_t i = 0; i < colours; ++i) {
    img.palette.push_back(i * 0x010203 + 0x402010);
  }
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t x = 0; x < img.width; ++x) {
      // The first three pixels of a row share one value, which gives run-length coding a run,
      // while the others vary with x and y. The product wraps modulo 2^32, so every run of the
      // program makes the same pixels.
      const uint32_t v = static_cast<uint32_t>(x < 3 ? y : x * 31 + y * 17) * 2654435761u;
      // Indexed pixels are brought into the range of the palette; the others keep the upper 16 or
      // 24 bits of v.
      img.pixels.push_back(colours ? (v >> 7) % colours : (bits == 16 ? v >> 16 : v >> 8));
    }
  }
  if (compression == Compression::BitFields) {
    // 5, 6 and 5 bits for 16-bit pixels, and 10 for each channel at 32 bits, so there the reader
    // has to scale channels down to 8 bits.
    img.masks = bits == 16 ? std::array<uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                           : std::array<uint32_t, 3>{0x3FF00000, 0x000FFC00, 0x000003FF};
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Makes missing parent directories too and accepts one that already exists.
  std::filesystem::create_directories(dir);

  struct Seed {
    const char* name = nullptr;
    Image image;
  };
  Image topDown = Picture(24);
  topDown.topDown = true;
  Image gap = Picture(8);
  gap.gap = 10;
  Image shortTable = Picture(8);
  // Cut only after the pixels were chosen from 256 colours, so some point past the table: row 1
  // begins with index 243.
  shortTable.palette.resize(5);
  Image rleCodes = Picture(8, Header::Info, Compression::Rle8);
  // Codes written by hand: a run of three, a jump of 2 right and 1 row on, three literal pixels
  // with a padding byte, end of line, a run of nine, end of bitmap. The jump lands on x 5, so the
  // third literal falls outside the 7 pixels of the row, as does the end of the run of nine.
  rleCodes.pixelData = std::vector<uint8_t>{3, 1, 0, 2, 2, 1, 0, 3, 4, 5, 6, 0, 0, 0, 9, 2, 0, 1};
  // The names become file names in one directory, so each must be unique.
  const Seed seeds[] = {
      {"bits1.bmp", Picture(1)},
      {"bits1-core.bmp", Picture(1, Header::Core)},
      {"bits4.bmp", Picture(4)},
      {"bits8.bmp", Picture(8)},
      {"bits8-core.bmp", Picture(8, Header::Core)},
      {"bits8-short-table.bmp", shortTable},
      {"bits8-gap.bmp", gap},
      {"bits16.bmp", Picture(16)},
      {"fields16.bmp", Picture(16, Header::Info, Compression::BitFields)},
      {"fields16-v5.bmp", Picture(16, Header::V5, Compression::BitFields)},
      {"bits24.bmp", Picture(24)},
      {"bits24-core.bmp", Picture(24, Header::Core)},
      {"bits24-top-down.bmp", topDown},
      {"bits24-os2.bmp", Picture(24, Header::Os2)},
      {"bits24-v4.bmp", Picture(24, Header::V4)},
      {"bits32.bmp", Picture(32)},
      {"fields32-v3.bmp", Picture(32, Header::V3, Compression::BitFields)},
      {"fields32.bmp", Picture(32, Header::Info, Compression::BitFields)},
      {"rle8.bmp", Picture(8, Header::Info, Compression::Rle8)},
      {"rle8-codes.bmp", rleCodes},
      {"rle4.bmp", Picture(4, Header::Info, Compression::Rle4)},
  };
  for (const Seed& seed : seeds) {
    const std::vector<uint8_t> bytes = bmpwrite::Write(seed.image);
    WriteFile(dir / seed.name, bytes);
  }
  std::printf("wrote %zu seeds to %s\n", std::size(seeds), dir.string().c_str());
  return 0;
}
