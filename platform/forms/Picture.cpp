#include "platform/forms/Picture.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/base/Exception.h"
#include "platform/base/FileBytes.h"
#include "platform/bmp/BmpReader.h"

namespace platform {

namespace {

// The largest bitmap file worth reading: the biggest picture the caps allow
// at 32 bits a pixel, with room for headers and a colour table.
constexpr uint64_t MaxBmpFileBytes = uint64_t(PixelBitmap::MaxPixels) * 4 + (uint64_t{1} << 20);

// The text after the last "." of the file's own name; a dot in a directory
// name does not make an extension.
std::optional<std::string> Extension(const std::string& fileName) {
  const size_t nameStart = fileName.find_last_of('/') + 1;  // npos + 1 == 0
  const size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) {
    return std::nullopt;
  }
  return fileName.substr(dot + 1);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The file's image, or none for a file of 0 bytes.
std::unique_ptr<TGraphic> ReadBmpFile(const std::string& fileName) {
  FileWords file = ReadFileWords(fileName, MaxBmpFileBytes);
  try {
    PixelBitmap pixels = DecodeBmp(std::move(file));
    if (pixels.Empty()) {
      return nullptr;
    }
    return std::make_unique<TBitmap>(std::move(pixels));
  } catch (const Exception& e) {
    throw Exception("Cannot load picture \"" + fileName + "\": " + e.Message());
  }
}

}  // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::optional<std::string> ext = Extension(fileName);
  if (!ext) {
    throw Exception("Cannot load picture \"" + fileName + "\": no file extension");
  }
  if (Lower(*ext) != "bmp") {
    throw Exception("Cannot load picture \"" + fileName + "\": unknown file extension \"." + *ext +
                    "\"");
  }
  // The new image replaces the old only once it is whole.
  graphic_ = ReadBmpFile(fileName);
}

TBitmap* TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) {
    return bitmap;
  }
  // Only bitmaps are ever loaded, so this replaces nothing but an empty picture.
  auto bitmap = std::make_unique<TBitmap>();
  TBitmap* result = bitmap.get();
  graphic_ = std::move(bitmap);
  return result;
}

}  // namespace platform
