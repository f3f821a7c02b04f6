/*
 * Grows the last box or opens a new one for a changed row.
 */
#include "platform/gdi/ChangedRows.h"

#include <algorithm>

namespace platform {

void ChangedRows::Add(int32_t y, int32_t left, int32_t right) {
  if (right <= left) {
    return;
  }
  if (count_ > 0) {
    TRect& last = areas_[count_ - 1];
    // A box of columns [2, 5) with Bottom 4 takes row 4's [5, 9) and becomes [2, 9).
    const bool joins = last.Bottom == y && left <= last.Right && last.Left <= right;
    if (joins || count_ == MaxAreas) {
      last.Left = std::min(last.Left, left);
      last.Right = std::max(last.Right, right);
      last.Bottom = y + 1;
      return;
    }
  }
  areas_[count_++] = TRect{left, y, right, y + 1};
}

}  // namespace platform
