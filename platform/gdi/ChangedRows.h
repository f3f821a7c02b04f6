#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/Types.h"

namespace platform {

// The parts of a bitmap that one drawing changed, gathered row by row, top
// to bottom, into a few boxes a window can show: a row joins the box above
// it when it follows that box's last row and their columns overlap or
// touch, so sprites far apart stay apart. There are never more than
// MaxAreas boxes (a row beyond that widens the last one), so gathering
// allocates nothing and a window system is never handed a long list.
class ChangedRows {
 public:
  static constexpr size_t MaxAreas = 8;

  void Clear() { count_ = 0; }
  // Columns [left, right) of row y changed; y is below every row added so far.
  void Add(int32_t y, int32_t left, int32_t right);

  const TRect* begin() const { return areas_.data(); }
  const TRect* end() const { return areas_.data() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::array<TRect, MaxAreas> areas_{};
  size_t count_ = 0;
};

}  // namespace platform
