#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "game/Playfield.h"
#include "graphics/Frame.h"
#include "tests/support/Surfaces.h"

using namespace platform;

// Every allocation of the program goes through these, so a frame that
// allocates anything shows up in the count.
namespace {
std::atomic<int64_t> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                   : std::aligned_alloc(alignment, rounded);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

TBitmap SeeThroughWhite(PixelBitmap pixels) {
  TBitmap bitmap(std::move(pixels));
  bitmap.Transparent = true;
  bitmap.TransparentColor = clWhite;
  return bitmap;
}

struct Scenario {
  const char* Name;
  int32_t BackgroundW;
  int32_t BackgroundH;
};

void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.Name;
}

class FrameAllocation : public testing::TestWithParam<Scenario> {};

TEST_P(FrameAllocation, TicksAfterTheFirstAllocateNothing) {
  constexpr int32_t W = 120;
  constexpr int32_t H = 90;
  TestSurface window(W, H);
  int64_t changes = 0;
  SetChangeListener(window.Dc(), [&changes](const TRect&) { ++changes; });

  const TBitmap background(NumberedPixels(GetParam().BackgroundW, GetParam().BackgroundH));
  const TBitmap ball = SeeThroughWhite(NumberedPixels(9, 9));
  const TBitmap paddle = SeeThroughWhite(NumberedPixels(30, 6));
  const SceneImages images{&background, &ball, &paddle};
  const Measures m{{W, H}, {9, 9}, {30, 6}};

  Frame frame;
  Playfield p;
  CreateRectangles(frame, W, H);
  SetInitialSpeeds(p);
  CreateBuffer(frame, window.Canvas, W, H);
  PlaceAtStart(p, m);
  p.Ready = true;

  MoveBall(p, m);
  DrawScene(frame, p, images, window.Canvas, H);

  const int64_t before = allocations.load();
  // Long enough to bounce off every wall, overshoot and be clipped, and to
  // end runs; every other frame is a paint clipped to part of the window.
  for (int32_t tick = 0; tick < 400; ++tick) {
    TrackPaddle(p, (tick * 7) % W - 10, m);
    MoveBall(p, m);
    SetClipRect(window.Dc(), tick % 2 == 0 ? std::optional<TRect>() : Rect(10, 10, 50, 40));
    DrawScene(frame, p, images, window.Canvas, H);
  }
  const int64_t after = allocations.load();

  EXPECT_EQ(after - before, 0);
  EXPECT_EQ(changes, 401);
  ReleaseFrame(frame);
}

const Scenario Scenarios[] = {
    {"SameSizeBackground", 120, 90},
    {"EnlargedBackground", 50, 40},
    {"ShrunkBackground", 300, 200},
};

INSTANTIATE_TEST_SUITE_P(Backgrounds, FrameAllocation, testing::ValuesIn(Scenarios),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CountingAllocator, SeesAllocations) {
  // Plain calls, not new-expressions: an optimiser may drop a new-expression
  // whose result goes unused, but not these.
  const int64_t before = allocations.load();
  void* a = ::operator new(100);
  void* b = ::operator new(200);
  ::operator delete(a);
  ::operator delete(b);
  EXPECT_GE(allocations.load() - before, 2);
}

}  // namespace
