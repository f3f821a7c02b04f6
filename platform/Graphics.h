#pragma once

#include <memory>
#include <string>

#include "platform/PixelBitmap.h"
#include "platform/Types.h"

// An image a canvas can draw. Only bitmaps exist in this program, but
// pictures hand out the general kind, as drawing does not care.
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  bool Empty() const { return Width() == 0 || Height() == 0; }
};

// A device-independent image with an optional see-through colour.
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  explicit TBitmap(PixelBitmap pixels) : pixels_(std::move(pixels)) {}

  int32_t Width() const override { return pixels_.Width(); }
  int32_t Height() const override { return pixels_.Height(); }

  const PixelBitmap& Pixels() const { return pixels_; }
  PixelBitmap& Pixels() { return pixels_; }

  // When set, pixels equal to TransparentColor in all 24 colour bits are
  // left out when the bitmap is drawn.
  bool Transparent = false;
  TColor TransparentColor = clWhite;

 private:
  PixelBitmap pixels_;
};

// Holds one image or none.
class TPicture {
 public:
  // Picks the reader by the text after the last "." of the file's name (any
  // case; only ".bmp" is known). A file of 0 bytes leaves the picture empty.
  // On failure throws Exception and leaves the picture as it was.
  void LoadFromFile(const std::string& fileName);

  int32_t Width() const { return graphic_ ? graphic_->Width() : 0; }
  int32_t Height() const { return graphic_ ? graphic_->Height() : 0; }

  // The held image, or nullptr when the picture is empty.
  TGraphic* Graphic() const { return graphic_.get(); }

  // The image as a bitmap; an empty picture first receives an empty 0 x 0 bitmap.
  TBitmap* Bitmap();

 private:
  std::unique_ptr<TGraphic> graphic_;
};
