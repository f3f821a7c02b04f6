#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/Graphics.h"

namespace platform {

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

}  // namespace platform
