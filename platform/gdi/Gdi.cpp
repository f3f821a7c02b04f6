/*
 * Keeps device contexts and bitmaps as entries in one process-wide table, and hands out their
 * numeric keys as handles. Each public function looks its handle up first and answers null, false
 * or nullopt when there is no entry. A selection is recorded on both sides, Selected in the
 * context and HeldBy in the bitmap, and SelectObject and DeleteDC must change the two together,
 * because DeleteObject relies on HeldBy alone.
 */
#include "platform/gdi/Gdi.h"

#include <new>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

struct BitmapObject {
  PixelBitmap Pixels;
  // Stays null for the stock bitmap too, which many contexts hold at once.
  HDC HeldBy;  // null while no context holds it
};

struct DcObject {
  HBITMAP Selected;
  std::optional<TRect> Clip;
};

// One table for all objects, so a handle of one kind can never name an
// object of another.
class Registry {
 public:
  Registry() {
    // Ids start at 1, so 0 is left to mean the null handle.
    stock_ = HBITMAP(NextId());
    bitmaps_.emplace(stock_.Id, BitmapObject{PixelBitmap(1, 1), nullptr});
  }

  HBITMAP Stock() const { return stock_; }
  uint64_t NextId() { return ++lastId_; }

  DcObject* Dc(HDC dc) {
    auto it = dcs_.find(dc.Id);
    return it == dcs_.end() ? nullptr : &it->second;
  }
  BitmapObject* Bitmap(uint64_t id) {
    auto it = bitmaps_.find(id);
    return it == bitmaps_.end() ? nullptr : &it->second;
  }

  HDC AddDc() {
    const HDC dc(NextId());
    dcs_.emplace(dc.Id, DcObject{stock_, std::nullopt});
    return dc;
  }
  HBITMAP AddBitmap(PixelBitmap pixels) {
    const HBITMAP bitmap(NextId());
    bitmaps_.emplace(bitmap.Id, BitmapObject{std::move(pixels), nullptr});
    return bitmap;
  }
  void EraseDc(HDC dc) { dcs_.erase(dc.Id); }
  void EraseBitmap(HBITMAP bitmap) { bitmaps_.erase(bitmap.Id); }

  GdiObjectCount Count() const {
    // Less the stock bitmap: after two CreateCompatibleBitmap calls the map holds three entries
    // and this gives 2.
    return {static_cast<int64_t>(dcs_.size()), static_cast<int64_t>(bitmaps_.size()) - 1};
  }

 private:
  uint64_t lastId_ = 0;
  HBITMAP stock_;
  std::unordered_map<uint64_t, DcObject> dcs_;
  // Growing an unordered_map does not move its elements, so pixel pointers handed out earlier
  // survive the adding of bitmaps.
  std::unordered_map<uint64_t, BitmapObject> bitmaps_;
};

Registry& Gdi() {
  static Registry registry;
  return registry;
}

}  // namespace

HDC CreateCompatibleDC(HDC dc) {
  Registry& gdi = Gdi();
  if (dc && gdi.Dc(dc) == nullptr) {
    return nullptr;
  }
  return gdi.AddDc();
}

HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height) {
  Registry& gdi = Gdi();
  if (gdi.Dc(dc) == nullptr || !SizeFitsCaps(width, height)) {
    return nullptr;
  }
  try {
    return gdi.AddBitmap(PixelBitmap(width, height));
  } catch (const std::bad_alloc&) {
    return nullptr;  // as the system refuses a bitmap it has no memory for
  }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Registry& gdi = Gdi();
  DcObject* context = gdi.Dc(dc);
  BitmapObject* incoming = gdi.Bitmap(object.Id);
  if (context == nullptr || incoming == nullptr) {
    return nullptr;
  }
  const HBITMAP bitmap(object);
  const HBITMAP previous = context->Selected;
  // Must come before the HeldBy test, which would refuse a bitmap that dc itself already holds.
  if (bitmap == previous) {
    return previous;
  }
  const bool stock = bitmap == gdi.Stock();
  if (!stock && incoming->HeldBy) {
    return nullptr;
  }
  if (previous != gdi.Stock()) {
    // The lookup cannot miss, as DeleteObject refuses a bitmap while HeldBy is set.
    gdi.Bitmap(previous.Id)->HeldBy = nullptr;
  }
  if (!stock) {
    incoming->HeldBy = dc;
  }
  context->Selected = bitmap;
  return previous;
}

bool DeleteDC(HDC dc) {
  Registry& gdi = Gdi();
  DcObject* context = gdi.Dc(dc);
  if (context == nullptr) {
    return false;
  }
  if (context->Selected != gdi.Stock()) {
    // Without this the bitmap would name a dead context as its holder, and DeleteObject would
    // refuse it for good.
    gdi.Bitmap(context->Selected.Id)->HeldBy = nullptr;
  }
  gdi.EraseDc(dc);
  return true;
}

bool DeleteObject(HGDIOBJ object) {
  Registry& gdi = Gdi();
  BitmapObject* bitmap = gdi.Bitmap(object.Id);
  if (bitmap == nullptr || bitmap->HeldBy) {
    return false;
  }
  if (HBITMAP(object) != gdi.Stock()) {
    gdi.EraseBitmap(HBITMAP(object));
  }
  return true;
}

PixelBitmap* SelectedPixels(HDC dc) {
  Registry& gdi = Gdi();
  const DcObject* context = gdi.Dc(dc);
  return context == nullptr ? nullptr : &gdi.Bitmap(context->Selected.Id)->Pixels;
}

PixelBitmap* BitmapPixels(HBITMAP bitmap) {
  BitmapObject* object = Gdi().Bitmap(bitmap.Id);
  return object == nullptr ? nullptr : &object->Pixels;
}

bool SetClipRect(HDC dc, std::optional<TRect> clip) {
  DcObject* context = Gdi().Dc(dc);
  if (context == nullptr) {
    return false;
  }
  context->Clip = clip;
  return true;
}

std::optional<TRect> GetClipRect(HDC dc) {
  const DcObject* context = Gdi().Dc(dc);
  // A dead handle and a context without a clip both give nullopt.
  return context == nullptr ? std::nullopt : context->Clip;
}

GdiObjectCount LiveGdiObjects() {
  return Gdi().Count();
}

}  // namespace platform
