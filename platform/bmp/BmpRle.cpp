#include <algorithm>

#include "platform/base/PixelFill.h"
#include "platform/bmp/BmpDecoders.h"

namespace platform {

namespace {

// The run-length codes, in pairs of bytes: a count with a colour, or 0 with
// an escape. Rows are bottom-up; runs never wrap to the next row.
enum Escape : uint8_t { EndOfLine = 0, EndOfBitmap = 1, Delta = 2 };

class RleDecoder {
 public:
  RleDecoder(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out, bool four)
      : layout_(layout), data_(data), out_(out), four_(four) {}

  void Run() {
    FillPixels(out_.Data(), out_.PixelCount(), layout_.Palette[0]);
    if (!Decode()) {
      BlackenUnreached();
    }
  }

 private:
  // False when the data ends before the picture does.
  bool Decode() {
    while (true) {
      if (Left() < 2) {
        return false;
      }
      const uint8_t count = data_[pos_];
      const uint8_t value = data_[pos_ + 1];
      pos_ += 2;
      if (count > 0) {
        Repeat(count, value);
        continue;
      }
      switch (value) {
        case EndOfLine:
          x_ = 0;
          if (++y_ >= layout_.Height) {
            return true;
          }
          break;
        case EndOfBitmap:
          return true;
        case Delta:
          if (Left() < 2) {
            return false;
          }
          x_ += data_[pos_];
          y_ += data_[pos_ + 1];
          pos_ += 2;
          if (y_ >= layout_.Height) {
            return true;
          }
          break;
        default:
          if (!Literal(value)) {
            return false;
          }
      }
    }
  }

  size_t Left() const { return data_.size() - pos_; }

  // The part of [x_, x_ + count) that lies inside the row.
  int64_t Visible(int64_t count) const { return std::clamp<int64_t>(layout_.Width - x_, 0, count); }

  uint32_t* Row() { return out_.Row(layout_.Height - 1 - static_cast<int32_t>(y_)); }
  // Only for a position inside the row: x_ may lie far past its end.
  uint32_t* At() { return Row() + x_; }

  void Repeat(uint8_t count, uint8_t value) {
    const int64_t visible = Visible(count);
    if (visible > 0) {
      uint32_t* dst = At();
      if (!four_) {
        FillPixels(dst, static_cast<size_t>(visible), layout_.Palette[value]);
      } else {
        const TColor pair[2] = {layout_.Palette[value >> 4], layout_.Palette[value & 0x0F]};
        for (int64_t i = 0; i < visible; ++i) {
          dst[i] = pair[i & 1];
        }
      }
    }
    x_ += count;
  }

  // `count` pixels given one by one, padded to a whole number of 16-bit words.
  bool Literal(uint8_t count) {
    const size_t bytes = four_ ? (count + 1) / 2 : count;
    const size_t present = std::min(bytes, Left());
    const int64_t given = four_ ? std::min<int64_t>(count, int64_t(present) * 2) : int64_t(present);
    const int64_t visible = Visible(given);
    const uint8_t* src = data_.data() + pos_;
    if (visible > 0) {
      uint32_t* dst = At();
      if (!four_) {
        for (int64_t i = 0; i < visible; ++i) {
          dst[i] = layout_.Palette[src[i]];
        }
      } else {
        for (int64_t i = 0; i < visible; ++i) {
          const uint8_t b = src[i / 2];
          dst[i] = layout_.Palette[(i & 1) ? (b & 0x0F) : (b >> 4)];
        }
      }
    }
    x_ += given;
    if (present < bytes) {
      pos_ = data_.size();
      return false;
    }
    pos_ += std::min(bytes + (bytes & 1), Left());
    return true;
  }

  // Data that ends early leaves the rest of the picture missing, and missing
  // pixels are black, as in uncompressed files.
  void BlackenUnreached() {
    if (y_ >= layout_.Height) {
      return;
    }
    uint32_t* row = Row();
    const int64_t x = std::min<int64_t>(x_, layout_.Width);
    FillPixels(row + x, static_cast<size_t>(layout_.Width - x), clBlack);
    // The rows above, stored later, lie before this one in memory.
    FillPixels(out_.Data(), static_cast<size_t>(row - out_.Data()), clBlack);
  }

  const BmpLayout& layout_;
  std::span<const uint8_t> data_;
  PixelBitmap& out_;
  const bool four_;
  size_t pos_ = 0;
  int64_t x_ = 0;
  int64_t y_ = 0;  // rows from the bottom
};

}  // namespace

void DecodeBmpRle(const BmpLayout& layout, std::span<const uint8_t> data, PixelBitmap& out) {
  RleDecoder(layout, data, out, layout.Format == BmpPixelFormat::Rle4).Run();
}

}  // namespace platform
