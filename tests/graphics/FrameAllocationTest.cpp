#include <gtest/gtest.h>

#include "game/Playfield.h"
#include "graphics/Frame.h"
#include "tests/support/AllocationHooks.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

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
  FunctionDisplay display([&changes](const TRect&, std::span<const TRect>) { ++changes; });
  window.Canvas.ShowOn(&display);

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

  const int64_t before = allocation::Count();
  // Long enough to bounce off every wall, overshoot and be clipped, and to
  // end runs; every other frame is a paint clipped to part of the window.
  for (int32_t tick = 0; tick < 400; ++tick) {
    TrackPaddle(p, (tick * 7) % W - 10, m);
    MoveBall(p, m);
    SetClipRect(window.Dc(), tick % 2 == 0 ? std::optional<TRect>() : Rect(10, 10, 50, 40));
    DrawScene(frame, p, images, window.Canvas, H);
  }
  const int64_t after = allocation::Count();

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
  const int64_t before = allocation::Count();
  void* a = ::operator new(100);
  void* b = ::operator new(200);
  ::operator delete(a);
  ::operator delete(b);
  EXPECT_GE(allocation::Count() - before, 2);
}

}  // namespace
