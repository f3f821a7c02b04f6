#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"

namespace platform {

// Device contexts and bitmaps with the Win32 names and contracts the program
// calls. Every pixel is 32-bit 0x00RRGGBB, so every bitmap is compatible
// with every context. Handles are numbers looked up in a table and never
// reused: a stale or made-up handle is refused like a null one, never
// followed. All calls belong to the one thread that runs the message loop.

// A window draws through a context of its own over a bitmap of its client
// size: dc = CreateCompatibleDC(nullptr); bm = CreateCompatibleBitmap(dc,
// w, h); SelectObject(dc, bm); canvas.Handle = dc; canvas.ShowOn(window).
// It shows the pixels of SelectedPixels(dc) where the canvas says a drawing
// changed them (CanvasDisplay), and sets the repainted area with SetClipRect
// for the length of a paint event. On a resize it selects a
// new bitmap of the new size, copies over what it wants to keep, and
// deletes the old one (SelectObject hands it back).

// A handle is null when default-made; compare it with nullptr or test it.
template <class Tag>
struct GdiHandle {
  uint64_t Id = 0;

  constexpr GdiHandle() = default;
  constexpr GdiHandle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  constexpr explicit GdiHandle(uint64_t id) : Id(id) {}

  constexpr explicit operator bool() const { return Id != 0; }
  friend constexpr bool operator==(GdiHandle, GdiHandle) = default;
};

struct HdcTag;
struct HbitmapTag;
struct HgdiobjTag;
using HDC = GdiHandle<HdcTag>;

// Any object a context can hold; today that is only a bitmap.
struct HGDIOBJ : GdiHandle<HgdiobjTag> {
  using GdiHandle::GdiHandle;
};

struct HBITMAP : GdiHandle<HbitmapTag> {
  using GdiHandle::GdiHandle;
  // A bitmap handle passes where any object is asked for; the way back is
  // explicit, as it is a claim about what the object is.
  constexpr operator HGDIOBJ() const { return HGDIOBJ(Id); }  // NOLINT
  constexpr explicit HBITMAP(HGDIOBJ object) : GdiHandle(object.Id) {}
};

// A memory context compatible with dc (null: with the screen). It starts
// holding a 1 x 1 default bitmap shared by all contexts. Null when dc is
// not a live context.
HDC CreateCompatibleDC(HDC dc);

// A black width x height bitmap (0 x 0 is allowed and shows nothing). Null
// when dc is not a live context, the size is negative or past the caps of
// PixelBitmap, or there is no memory for it.
HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height);

// Puts object into dc and returns the object it replaces. Null, with
// nothing changed, when either handle is dead or the bitmap is already held
// by another context (a bitmap lives in at most one context at a time).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Ends dc; the bitmap it held is left alive and free to delete. False for
// a handle that is not a live context.
bool DeleteDC(HDC dc);

// Frees a bitmap. False, with nothing freed, when it is still held by a
// live context or the handle is dead. The shared default bitmap is never
// freed; deleting it succeeds and does nothing.
bool DeleteObject(HGDIOBJ object);

// --- Beyond Win32: what the window layer and the tests need. ---

// The pixels of the bitmap dc holds now, or nullptr for a dead handle. The
// pointer stays valid until that bitmap is freed; a window shows these
// pixels by reading them after each change.
PixelBitmap* SelectedPixels(HDC dc);

// The pixels of a bitmap, or nullptr for a dead handle.
PixelBitmap* BitmapPixels(HBITMAP bitmap);

// Limits drawing on dc to clip as well as to the held bitmap; nullopt
// lifts the limit. A paint event sets the repainted area here. False for a
// dead handle.
bool SetClipRect(HDC dc, std::optional<TRect> clip);
std::optional<TRect> GetClipRect(HDC dc);

// How many contexts and bitmaps are alive now, the shared default bitmap
// not counted. Release code is proved by this returning to where it began.
struct GdiObjectCount {
  int64_t Contexts = 0;
  int64_t Bitmaps = 0;
  friend bool operator==(const GdiObjectCount&, const GdiObjectCount&) = default;
};
GdiObjectCount LiveGdiObjects();

}  // namespace platform
