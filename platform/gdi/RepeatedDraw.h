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
// result on, pays only where it wrote between the drawings.
//
// What it tracks of that drawing: the target and the source bitmap, each by
// its write log's identity and version, the destination, clip and source
// rectangles, and the area drawn into. A drawing is the same when all of
// these but the versions are equal (and it does not draw a bitmap onto
// itself). The areas to redo are what the two write logs say was written
// since. A write they cannot place makes the same drawing be drawn whole
// again: a write through PixelBitmap's writable Row, Data, SetPixel or Fill
// (which say nothing of where), more writes than WriteLog::Kept, or any
// write to the source of a scaled drawing (a source area is not mapped
// through the scaling). That is never silent: Counted().WholeAgain counts
// it, the frame benchmark reports it, and the frame tests require the
// game's ticks to leave it at 0.
class RepeatedDraw {
 public:
  struct Call {
    const PixelBitmap& Target;
    const TRect& Dest;
    const TRect& Clip;
    const PixelBitmap& Source;
    const TRect& SourceRect;
  };

  enum class Verdict {
    Different,   // not the drawing remembered, or none is: draw all of it
    Repeated,    // the same, every write since placed: redo only the areas given
    WholeAgain,  // the same, but a write since cannot be placed: draw all of it
  };

  // How often each verdict on the same drawing was given.
  struct Counts {
    uint64_t Repeated = 0;
    uint64_t WholeAgain = 0;
  };

  // The verdict on call, counted. When Repeated, `areas` holds the areas to
  // redo (none when nothing was written since); otherwise it is empty.
  Verdict Check(const Call& call, std::vector<TRect>& areas);

  // After an opaque drawing of all of call: drawn is the area it drew into.
  void Remember(const Call& call, const TRect& drawn);
  // After redoing the areas Check gave for call.
  void Redone(const Call& call) { Remember(call, drawn_); }

  // The area the remembered drawing drew into.
  const TRect& Drawn() const { return drawn_; }
  const Counts& Counted() const { return counts_; }

 private:
  struct Stamp {
    uint64_t Identity = 0;
    uint64_t Version = 0;
  };
  static Stamp StampOf(const PixelBitmap& bitmap) {
    return {bitmap.Log().Identity(), bitmap.Log().Version()};
  }

  bool IsRemembered(const Call& call) const;
  // Appends the areas of the target written since, and those of the source
  // moved onto the target; false when one of them cannot be placed.
  bool PlaceWritesSince(const Call& call, std::vector<TRect>& areas) const;

  bool remembered_ = false;
  Stamp target_, source_;
  TRect dest_, clip_, sourceRect_, drawn_;
  Counts counts_;
};

}  // namespace platform
