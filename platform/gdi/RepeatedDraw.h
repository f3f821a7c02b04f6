#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"

namespace platform {

// The last opaque drawing a canvas made, kept so that the same drawing made
// again redoes only the areas written since, in its target or in its
// source, and gives the very pixels that drawing all of it would. A caller
// that draws a whole background again and again, then copies the whole
// result on, changes only where it wrote between the drawings.
class RepeatedDraw {
 public:
  struct Call {
    const PixelBitmap& Target;
    const TRect& Dest;
    const TRect& Clip;
    const PixelBitmap& Source;
    const TRect& SourceRect;
  };

  // When call repeats the one remembered: true, with the areas to redo in
  // `areas` (none when nothing was written since). False when all of it
  // must be drawn.
  bool AreasToRedo(const Call& call, std::vector<TRect>& areas) const;

  // After an opaque drawing of all of call: drawn is the area it drew into.
  void Remember(const Call& call, const TRect& drawn);
  // After redoing the areas AreasToRedo gave for call.
  void Redone(const Call& call) { Remember(call, drawn_); }

  // The area the remembered drawing drew into.
  const TRect& Drawn() const { return drawn_; }

 private:
  struct Stamp {
    uint64_t Identity = 0;
    uint64_t Version = 0;
  };
  static Stamp StampOf(const PixelBitmap& bitmap) {
    return {bitmap.Log().Identity(), bitmap.Log().Version()};
  }

  bool remembered_ = false;
  Stamp target_, source_;
  TRect dest_, clip_, sourceRect_, drawn_;
};

}  // namespace platform
