#include "tests/support/BmpWriter.h"

#include <stdexcept>

using namespace platform;

namespace bmpwrite {

namespace {

void Append16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Append32(std::vector<uint8_t>& out, uint32_t v) {
  Append16(out, v & 0xFFFF);
  Append16(out, v >> 16);
}

// Rows as stored: bottom row first unless top-down.
std::vector<size_t> StoredRowOrder(const Image& image) {
  std::vector<size_t> rows;
  for (int32_t i = 0; i < image.height; ++i) {
    rows.push_back(static_cast<size_t>(image.topDown ? i : image.height - 1 - i));
  }
  return rows;
}

std::vector<uint8_t> EncodeRows(const Image& image) {
  std::vector<uint8_t> out;
  const size_t w = static_cast<size_t>(image.width);
  for (size_t row : StoredRowOrder(image)) {
    const uint32_t* p = image.pixels.data() + row * w;
    std::vector<uint8_t> line;
    switch (image.bits) {
      case 1:
      case 4:
      case 8: {
        const uint32_t perByte = 8 / image.bits;
        line.assign((w + perByte - 1) / perByte, 0);
        for (size_t x = 0; x < w; ++x) {
          const uint32_t shift = 8 - image.bits * (1 + x % perByte);
          line[x / perByte] |= static_cast<uint8_t>(p[x] << shift);
        }
        break;
      }
      case 16:
        for (size_t x = 0; x < w; ++x) {
          Append16(line, p[x]);
        }
        break;
      case 24:
        for (size_t x = 0; x < w; ++x) {
          line.push_back(static_cast<uint8_t>(p[x]));
          line.push_back(static_cast<uint8_t>(p[x] >> 8));
          line.push_back(static_cast<uint8_t>(p[x] >> 16));
        }
        break;
      case 32:
        for (size_t x = 0; x < w; ++x) {
          Append32(line, p[x]);
        }
        break;
      default:
        throw std::invalid_argument("bmpwrite: no pixel layout for this bit count");
    }
    while (line.size() % 4 != 0) {
      line.push_back(0);
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// Up to 255 pixels from x that repeat the pixel at x.
size_t RunLength(const uint32_t* p, size_t x, size_t w) {
  size_t n = 1;
  while (x + n < w && n < 255 && p[x + n] == p[x]) {
    ++n;
  }
  return n;
}

std::vector<uint8_t> EncodeRle(const std::vector<uint32_t>& pixels, int32_t width, int32_t height,
                               bool four) {
  std::vector<uint8_t> out;
  const size_t w = static_cast<size_t>(width);
  for (int32_t stored = 0; stored < height; ++stored) {
    const uint32_t* p = pixels.data() + static_cast<size_t>(height - 1 - stored) * w;
    size_t x = 0;
    while (x < w) {
      const size_t run = RunLength(p, x, w);
      if (run >= 3 || x + run == w) {
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(static_cast<uint8_t>(four ? (p[x] << 4 | p[x]) : p[x]));
        x += run;
        continue;
      }
      // A literal stretch until the next run of three or more.
      size_t end = x;
      while (end < w && end - x < 255 && RunLength(p, end, w) < 3) {
        ++end;
      }
      const size_t n = end - x;
      if (n < 3) {  // literals need at least three pixels; say these as short runs
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(static_cast<uint8_t>(four ? (p[x] << 4 | p[x]) : p[x]));
        x += run;
        continue;
      }
      out.push_back(0);
      out.push_back(static_cast<uint8_t>(n));
      size_t bytes = 0;
      for (size_t i = 0; i < n; i += four ? 2 : 1, ++bytes) {
        if (four) {
          const uint32_t lo = i + 1 < n ? p[x + i + 1] : 0;
          out.push_back(static_cast<uint8_t>(p[x + i] << 4 | lo));
        } else {
          out.push_back(static_cast<uint8_t>(p[x + i]));
        }
      }
      if (bytes % 2 != 0) {
        out.push_back(0);
      }
      x = end;
    }
    out.push_back(0);
    out.push_back(stored + 1 < height ? 0 : 1);
  }
  if (height == 0) {
    out.push_back(0);
    out.push_back(1);
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeRle8(const std::vector<uint32_t>& pixels, int32_t width,
                                int32_t height) {
  return EncodeRle(pixels, width, height, false);
}

std::vector<uint8_t> EncodeRle4(const std::vector<uint32_t>& pixels, int32_t width,
                                int32_t height) {
  return EncodeRle(pixels, width, height, true);
}

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
         uint32_t{bytes.at(at + 3)} << 24;
}

std::vector<uint8_t> Write(const Image& image) {
  const uint32_t headerSize = static_cast<uint32_t>(image.header);
  const bool core = image.header == Header::Core;

  std::vector<uint8_t> pixelData;
  if (image.pixelData) {
    pixelData = *image.pixelData;
  } else if (image.compression == Compression::Rle8) {
    pixelData = EncodeRle8(image.pixels, image.width, image.height);
  } else if (image.compression == Compression::Rle4) {
    pixelData = EncodeRle4(image.pixels, image.width, image.height);
  } else {
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
      throw std::invalid_argument("bmpwrite: pixel count does not match the size");
    }
    pixelData = EncodeRows(image);
  }

  std::vector<uint8_t> header;
  Append32(header, headerSize);
  const int32_t height = image.topDown ? -image.height : image.height;
  if (core) {
    Append16(header, static_cast<uint32_t>(image.width));
    Append16(header, static_cast<uint32_t>(height));
    Append16(header, 1);
    Append16(header, image.bits);
  } else {
    const bool fullTable = image.bits <= 8 && image.palette.size() == (1u << image.bits);
    const uint32_t colorsUsed =
        image.colorsUsed.value_or(fullTable ? 0 : static_cast<uint32_t>(image.palette.size()));
    Append32(header, static_cast<uint32_t>(image.width));
    Append32(header, static_cast<uint32_t>(height));
    Append16(header, 1);
    Append16(header, image.bits);
    Append32(header, static_cast<uint32_t>(image.compression));
    Append32(header, static_cast<uint32_t>(pixelData.size()));
    Append32(header, 2835);  // 72 dpi
    Append32(header, 2835);
    Append32(header, colorsUsed);
    Append32(header, 0);
    // Larger headers: the masks first (in V2 and up), then zeros.
    if (headerSize >= 52 && image.header != Header::Os2) {
      for (uint32_t mask : image.masks) {
        Append32(header, mask);
      }
    }
    header.resize(headerSize, 0);
    if (image.header == Header::V4 || image.header == Header::V5) {
      header[56] = 'B', header[57] = 'G', header[58] = 'R', header[59] = 's';  // sRGB
    }
  }
  if (image.compression == Compression::BitFields && headerSize < 52) {
    for (uint32_t mask : image.masks) {
      Append32(header, mask);
    }
  }
  for (TColor c : image.palette) {
    header.push_back(static_cast<uint8_t>(c));
    header.push_back(static_cast<uint8_t>(c >> 8));
    header.push_back(static_cast<uint8_t>(c >> 16));
    if (!core) {
      header.push_back(0);
    }
  }
  for (uint32_t i = 0; i < image.gap; ++i) {
    header.push_back(static_cast<uint8_t>(0xA5 ^ i));
  }

  std::vector<uint8_t> file;
  const uint32_t offset = static_cast<uint32_t>(14 + header.size());
  const uint32_t fileSize = static_cast<uint32_t>(offset + pixelData.size());
  file.push_back('B');
  file.push_back('M');
  Append32(file, fileSize);
  Append32(file, 0);
  Append32(file, image.pixelOffset.value_or(offset));
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), pixelData.begin(), pixelData.end());
  return file;
}

std::vector<uint8_t> HugeRlePicture() {
  Image image;
  image.width = 16384;
  image.height = 4096;
  image.bits = 8;
  image.compression = Compression::Rle8;
  for (uint32_t i = 0; i < 256; ++i) {
    image.palette.push_back(i * 0x010101);
  }
  image.pixelData = std::vector<uint8_t>{0, 1};
  return Write(image);
}

}  // namespace bmpwrite
