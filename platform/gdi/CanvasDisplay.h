#pragma once

#include <span>

#include "platform/base/Types.h"

namespace platform {

// Where a canvas's drawings are shown: a window's surface. The canvas hands
// it each drawing call's outcome as the arguments of ShowDrawn, once the
// call has drawn: the area it drew into, after clipping, and the parts of
// that area whose pixels really changed (none when the drawing left every
// pixel as it was). Never told of a call that drew nothing. Both are valid
// during the call only.
class CanvasDisplay {
 public:
  virtual void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) = 0;

 protected:
  ~CanvasDisplay() = default;
};

}  // namespace platform
