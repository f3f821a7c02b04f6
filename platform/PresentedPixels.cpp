#include "platform/PresentedPixels.h"

#include <algorithm>
#include <cstring>

namespace {

size_t Bytes(int32_t pixels) {
  return sizeof(uint32_t) * static_cast<size_t>(pixels);
}

}  // namespace

void PresentedPixels::Resize(int32_t width, int32_t height) {
  if (width == shown_.Width() && height == shown_.Height()) {
    return;
  }
  PixelBitmap resized(width, height);
  const int32_t w = std::min(width, shown_.Width());
  const int32_t h = std::min(height, shown_.Height());
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(resized.Row(y), shown_.Row(y), Bytes(w));
  }
  shown_ = std::move(resized);
}

const std::vector<TRect>& PresentedPixels::Update(const PixelBitmap& now, const TRect& area) {
  changed_.clear();
  const int32_t left = std::max(area.Left, 0);
  const int32_t top = std::max(area.Top, 0);
  const int32_t right = std::min({area.Right, now.Width(), shown_.Width()});
  const int32_t bottom = std::min({area.Bottom, now.Height(), shown_.Height()});
  if (right <= left || bottom <= top) {
    return changed_;
  }
  for (int32_t y = top; y < bottom; ++y) {
    const uint32_t* from = now.Row(y);
    uint32_t* to = shown_.Row(y);
    // Most rows of a frame are as they were: the library's block compare
    // passes over them far faster than a loop of ours would.
    if (std::memcmp(from + left, to + left, Bytes(right - left)) == 0) {
      continue;
    }
    int32_t first = left;
    while (from[first] == to[first]) {
      ++first;
    }
    int32_t last = right - 1;
    while (from[last] == to[last]) {
      --last;
    }
    std::memcpy(to + first, from + first, Bytes(last - first + 1));
    if (!changed_.empty()) {
      TRect& run = changed_.back();
      if (run.Bottom == y && first <= run.Right && run.Left <= last + 1) {
        run.Left = std::min(run.Left, first);
        run.Right = std::max(run.Right, last + 1);
        run.Bottom = y + 1;
        continue;
      }
    }
    changed_.push_back(TRect{first, y, last + 1, y + 1});
  }
  return changed_;
}
