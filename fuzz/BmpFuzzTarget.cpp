// libFuzzer entry point for the BMP reader. Any input must either be refused
// with an Exception or decode to a bitmap that keeps the reader's promises;
// the sanitizers catch reads and writes outside the buffers.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/bmp/BmpLayout.h"
#include "platform/bmp/BmpReader.h"

using namespace platform;

namespace {

// Pictures past this are only parsed, not decoded: a small input declaring a
// huge picture would otherwise spend the run filling memory.
constexpr int64_t MaxDecodedPixels = int64_t{1} << 22;

void Require(bool holds, const char* promise) {
  if (!holds) {
    std::fprintf(stderr, "BMP reader broke its promise: %s\n", promise);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  try {
    if (!file.empty()) {
      const BmpLayout layout = ParseBmpLayout(file);
      Require(SizeFitsCaps(layout.Width, layout.Height), "size within the caps");
      Require(layout.PixelOffset <= file.size(), "pixel offset inside the file");
      if (int64_t{layout.Width} * layout.Height > MaxDecodedPixels) {
        return 0;
      }
    }
    const PixelBitmap fresh = DecodeBmp(file);
    Require(fresh.PixelCount() == size_t(fresh.Width()) * size_t(fresh.Height()),
            "storage matches the size");
    for (size_t i = 0; i < fresh.PixelCount(); ++i) {
      Require((fresh.Data()[i] >> 24) == 0, "top byte of every pixel is zero");
    }
    // Decoding over a picture of the same size must write every pixel; the
    // fill colour has a top byte no decoded pixel has.
    PixelBitmap reused(fresh.Width(), fresh.Height());
    reused.Fill(0xFF00FF00);
    DecodeBmp(file, reused);
    Require(reused == fresh, "same file, same pixels, every pixel written");
    // Taking the file's storage decodes plain 32-bit pixels where they lie,
    // and 24-bit ones when the words have room for the picture (as words
    // handed over by a host have); the pixels must not change for it.
    for (const size_t room : {size_t{0}, fresh.PixelCount()}) {
      FileWords taken{std::vector<uint32_t>(), size};
      taken.Words.reserve(room);
      taken.Words.resize((size + 3) / 4);
      if (size > 0) {
        std::memcpy(taken.Words.data(), data, size);
      }
      Require(DecodeBmp(std::move(taken)) == fresh, "taken storage, same pixels");
    }
  } catch (const Exception&) {
    // Refusing a broken file is the expected outcome for most inputs.
  }
  return 0;
}
