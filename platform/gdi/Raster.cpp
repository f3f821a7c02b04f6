#include "platform/gdi/Raster.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base/PixelFill.h"
#include "platform/gdi/RasterRows.h"

namespace platform {

namespace {

// Rectangles may reach the ends of int32_t, so their sizes are taken wide.
int64_t Span(int32_t from, int32_t to) {
  return int64_t{to} - int64_t{from};
}

// One axis of a draw: destination [dstStart, dstStart + dstLen) shows
// source [srcStart, srcStart + srcLen).
struct Axis {
  int64_t DstStart;
  int64_t DstLen;
  int64_t SrcStart;
  int64_t SrcLen;
  int32_t SrcLimit;  // the source bitmap's size on this axis
};

struct Division {
  uint64_t Quotient;
  uint64_t Remainder;
};

// a * b / d exactly, for a product that may not fit in 64 bits: the product
// is built one bit of b at a time, its quotient and remainder kept apart.
// The quotient must fit in 64 bits and 2 * d must not overflow.
Division MultiplyDivide(uint64_t a, uint64_t b, uint64_t d) {
  const uint64_t aQuotient = a / d;
  const uint64_t aRemainder = a % d;
  uint64_t q = 0;
  uint64_t r = 0;
  for (int bit = 63 - std::countl_zero(b); bit >= 0; --bit) {
    q <<= 1;
    r <<= 1;
    if (r >= d) {
      r -= d;
      ++q;
    }
    if (((b >> bit) & 1) != 0) {
      q += aQuotient;
      r += aRemainder;
      if (r >= d) {
        r -= d;
        ++q;
      }
    }
  }
  return {q, r};
}

// Destination coordinates [Lo, Hi) and, for each, its source index.
struct Mapped {
  int32_t Lo = 0;
  int32_t Hi = 0;
  const int32_t* Index = nullptr;  // Index[0] belongs to Lo
};

// Maps the visible destination range [lo, hi) to source indices and trims
// the ends whose source lies outside the source bitmap. The mapping is
// monotone, so what is left is one run.
//
// Destination offset d takes source offset floor((2d + 1) * srcLen / (2 * dstLen)),
// the pixel under its centre. The first value is computed beyond 64 bits, as
// rectangles may span all of int32_t; the rest step on without dividing.
// Every term is positive: lo is not left of the destination's start and
// neither rectangle is empty.
Mapped MapAxis(const Axis& a, int32_t lo, int32_t hi, std::vector<int32_t>& table) {
  if (hi <= lo) {
    return {};
  }
  table.resize(static_cast<size_t>(hi - lo));
  const int64_t den = 2 * a.DstLen;
  const Division start =
      MultiplyDivide(static_cast<uint64_t>(2 * (lo - a.DstStart) + 1),
                     static_cast<uint64_t>(a.SrcLen), static_cast<uint64_t>(den));
  auto q = static_cast<int64_t>(start.Quotient);
  auto r = static_cast<int64_t>(start.Remainder);
  const int64_t stepQ = (2 * a.SrcLen) / den;
  const int64_t stepR = (2 * a.SrcLen) % den;
  for (int32_t& entry : table) {
    // Out-of-range values only mark entries the trim below removes.
    entry = static_cast<int32_t>(std::clamp<int64_t>(a.SrcStart + q, -1, a.SrcLimit));
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
  size_t first = 0;
  size_t last = table.size();
  while (first < last && table[first] < 0) {
    ++first;
  }
  while (last > first && table[last - 1] >= a.SrcLimit) {
    --last;
  }
  return {lo + static_cast<int32_t>(first), lo + static_cast<int32_t>(last), table.data() + first};
}

// True when the indices are one source run in order, so a row is a block
// copy. Comparing the ends suffices: the steps of a map are all floor or all
// ceil of one ratio, never 0 and 2 together.
bool Contiguous(const Mapped& m) {
  const int32_t n = m.Hi - m.Lo;
  return n > 0 && m.Index[n - 1] - m.Index[0] == n - 1;
}

// Whole rows [top, bottom) of dst from s, rows of the same width that follow
// each other in memory, copied where they differ. Bands of rows are compared
// in one go first: in a redrawn frame most bands are as they were, and one
// compare per band costs far less than one per row.
void CopyChangedRows(PixelBitmap& dst, int32_t top, int32_t bottom, const uint32_t* s,
                     ChangedRows& changed) {
  constexpr int32_t BandRows = 16;
  const int32_t width = dst.Width();
  for (int32_t band = top; band < bottom; band += BandRows) {
    const int32_t bandEnd = std::min(band + BandRows, bottom);
    const uint32_t* from = s + static_cast<size_t>(band - top) * static_cast<size_t>(width);
    const size_t bytes =
        sizeof(uint32_t) * static_cast<size_t>(bandEnd - band) * static_cast<size_t>(width);
    if (std::memcmp(dst.RowToDraw(band), from, bytes) == 0) {
      continue;
    }
    for (int32_t y = band; y < bandEnd; ++y) {
      const ColumnSpan span = CopyRowChanges(dst.RowToDraw(y), from, width);
      changed.Add(y, span.Left, span.Right);
      from += width;
    }
  }
}

// DrawPixels without the entry in dst's write log.
TRect Draw(PixelBitmap& dst, const TRect& dstRect, const TRect& clip, const PixelBitmap& src,
           const TRect& srcRect, std::optional<TColor> key, RasterScratch& scratch,
           ChangedRows* changed) {
  if (dstRect.IsEmpty() || srcRect.IsEmpty() || src.Empty() || dst.Empty()) {
    return {};
  }
  if (&src == &dst) {
    // Drawing a bitmap onto itself reads what it has just written unless it
    // reads from a copy. Nothing in the game does this, so the copy is fine.
    const PixelBitmap copy = src;  // NOLINT(performance-unnecessary-copy-initialization)
    return Draw(dst, dstRect, clip, copy, srcRect, key, scratch, changed);
  }

  const int32_t left = std::max({dstRect.Left, clip.Left, 0});
  const int32_t top = std::max({dstRect.Top, clip.Top, 0});
  const int32_t right = std::min({dstRect.Right, clip.Right, dst.Width()});
  const int32_t bottom = std::min({dstRect.Bottom, clip.Bottom, dst.Height()});

  const Axis across{dstRect.Left, Span(dstRect.Left, dstRect.Right), srcRect.Left,
                    Span(srcRect.Left, srcRect.Right), src.Width()};
  const Axis down{dstRect.Top, Span(dstRect.Top, dstRect.Bottom), srcRect.Top,
                  Span(srcRect.Top, srcRect.Bottom), src.Height()};
  const Mapped cols = MapAxis(across, left, right, scratch.Columns);
  const Mapped rows = MapAxis(down, top, bottom, scratch.Rows);
  if (cols.Hi <= cols.Lo || rows.Hi <= rows.Lo) {
    return {};
  }

  const int32_t n = cols.Hi - cols.Lo;
  const bool block = Contiguous(cols);
  const int32_t firstColumn = cols.Index[0];
  if (!key && block && Contiguous(rows) && n == dst.Width() && n == src.Width()) {
    // Whole rows of equal width, in order: one run of memory, one copy,
    // which the C library does faster than row by row.
    if (changed == nullptr) {
      CopyRow(dst.RowToDraw(rows.Lo), src.Row(rows.Index[0]), n * (rows.Hi - rows.Lo));
    } else {
      CopyChangedRows(dst, rows.Lo, rows.Hi, src.Row(rows.Index[0]), *changed);
    }
    return Rect(cols.Lo, rows.Lo, cols.Hi, rows.Hi);
  }
  for (int32_t y = rows.Lo; y < rows.Hi; ++y) {
    uint32_t* d = dst.RowToDraw(y) + cols.Lo;
    const int32_t sy = rows.Index[y - rows.Lo];
    ColumnSpan span{0, n};  // what changed on this row, as far as is known
    if (key) {
      const uint32_t* s = src.Row(sy);
      if (block) {
        CopyRowKeyed(d, s + firstColumn, n, *key);
      } else {
        StretchRowKeyed(d, s, cols.Index, n, *key);
      }
    } else if (y > rows.Lo && sy == rows.Index[y - 1 - rows.Lo]) {
      // An enlarged row repeats the one above, already scaled.
      CopyRow(d, dst.RowToDraw(y - 1) + cols.Lo, n);
    } else if (block && changed != nullptr) {
      span = CopyRowChanges(d, src.Row(sy) + firstColumn, n);
    } else if (block) {
      CopyRow(d, src.Row(sy) + firstColumn, n);
    } else {
      StretchRow(d, src.Row(sy), src.Width(), cols.Index, n);
    }
    if (changed != nullptr) {
      changed->Add(y, cols.Lo + span.Left, cols.Lo + span.Right);
    }
  }
  return Rect(cols.Lo, rows.Lo, cols.Hi, rows.Hi);
}

}  // namespace

TRect DrawPixels(PixelBitmap& dst, const TRect& dstRect, const TRect& clip, const PixelBitmap& src,
                 const TRect& srcRect, std::optional<TColor> key, RasterScratch& scratch,
                 ChangedRows* changed) {
  if (changed != nullptr) {
    changed->Clear();
  }
  const TRect drawn = Draw(dst, dstRect, clip, src, srcRect, key, scratch, changed);
  if (!drawn.IsEmpty()) {
    dst.Drew(drawn);
  }
  return drawn;
}

TRect FillArea(PixelBitmap& dst, const TRect& area, TColor colour) {
  const TRect inside = Rect(std::max(area.Left, 0), std::max(area.Top, 0),
                            std::min(area.Right, dst.Width()), std::min(area.Bottom, dst.Height()));
  if (inside.IsEmpty()) {
    return {};
  }
  for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
    FillPixels(dst.RowToDraw(y) + inside.Left, static_cast<size_t>(inside.Width()), colour);
  }
  dst.Drew(inside);
  return inside;
}

}  // namespace platform
