// One DrawScene frame at the default field size against the least a frame
// drawn whole can cost: copying its bytes twice (background into the
// buffer, buffer out to the window). The table at the end gives each frame
// as a multiple of that floor, measured in the same run. As in the game,
// the ball is a step further on in each frame. A frame drawn whole is one
// whose background may have changed since the last; in play it never does,
// and the repeated frames redo only where the sprites were and are. Each
// row counts, per frame, the drawings the canvases made whole again for a
// write they could not place ("whole again"): 0 is what the game gets.

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/Playfield.h"
#include "graphics/Frame.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/CanvasDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Raster.h"

using namespace platform;

namespace {

constexpr int32_t FieldW = 590;
constexpr int32_t FieldH = 420;
const char* const FloorName = "BM_FloorTwoFrameCopies";

PixelBitmap Pattern(int32_t w, int32_t h) {
  PixelBitmap p(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      p.SetPixel(x, y, static_cast<TColor>((x * 2654435761U) ^ (y * 40503U)) & 0xFFFFFF);
    }
  }
  return p;
}

TBitmap Sprite(int32_t w, int32_t h) {
  PixelBitmap p = Pattern(w, h);
  for (int32_t y = 0; y < h; ++y) {  // white corners, as a round ball has
    for (int32_t x = 0; x < w; ++x) {
      if ((x < w / 4 || x >= w - w / 4) && (y < h / 4 || y >= h - h / 4)) {
        p.SetPixel(x, y, clWhite);
      }
    }
  }
  TBitmap b(std::move(p));
  b.Transparent = true;
  b.TransparentColor = clWhite;
  return b;
}

// The window and the frame as the game has them after activation.
struct Scene {
  Scene() {
    windowDc = CreateCompatibleDC(nullptr);
    windowBitmap = CreateCompatibleBitmap(windowDc, FieldW, FieldH);
    if (!windowBitmap) {
      throw std::runtime_error("no memory for the window's bitmap");
    }
    SelectObject(windowDc, windowBitmap);
    window.Handle = windowDc;
    Watch(true);
    CreateRectangles(frame, FieldW, FieldH);
    CreateBuffer(frame, window, FieldW, FieldH);
    playfield.Ready = true;
    playfield.BallX = 200;
    playfield.BallY = 150;
    playfield.PaddleX = 250;
  }
  ~Scene() {
    ReleaseFrame(frame);
    DeleteDC(windowDc);
    DeleteObject(windowBitmap);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A window shows its canvas: the copy onto it then finds which pixels
  // really changed. Unwatched, it is a plain block copy that compares
  // nothing: what the comparison costs.
  void Watch(bool watched) { window.ShowOn(watched ? &shown : nullptr); }

  // The drawings made whole again so far, by both canvases of the frame.
  uint64_t WholeAgain() const {
    return window.Repeats().WholeAgain + frame.BufferCanvas->Repeats().WholeAgain;
  }

  struct Shown : CanvasDisplay {
    void ShowDrawn(const TRect& /*drawn*/, std::span<const TRect> changed) override {
      for (const TRect& r : changed) {
        benchmark::DoNotOptimize(r);
      }
    }
  };

  HDC windowDc;
  HBITMAP windowBitmap;
  Shown shown;
  TCanvas window;
  Frame frame;
  Playfield playfield;
  TBitmap ball = Sprite(20, 20);
  TBitmap paddle = Sprite(80, 15);
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_FloorTwoFrameCopies(benchmark::State& state) {
  Scene& s = TheScene();
  const PixelBitmap background = Pattern(FieldW, FieldH);
  PixelBitmap& buffer = *BitmapPixels(s.frame.BufferBitmap);
  PixelBitmap& window = *BitmapPixels(s.windowBitmap);
  const size_t bytes = background.PixelCount() * sizeof(uint32_t);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::memcpy(buffer.Data(), background.Data(), bytes);
    benchmark::ClobberMemory();
    std::memcpy(window.Data(), buffer.Data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 *
                          static_cast<int64_t>(bytes));
}

enum class Background { Unchanged, MayHaveChanged };

void DrawFrames(benchmark::State& state, int32_t backgroundW, int32_t backgroundH,
                Background changes = Background::MayHaveChanged) {
  Scene& s = TheScene();
  TBitmap background(Pattern(backgroundW, backgroundH));
  const SceneImages images{&background, &s.ball, &s.paddle};
  DrawScene(s.frame, s.playfield, images, s.window, FieldH);  // first frame sizes the tables
  const Playfield start = s.playfield;
  const uint64_t wholeBefore = s.WholeAgain();
  int32_t step = 5;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    if (changes == Background::MayHaveChanged) {
      benchmark::DoNotOptimize(background.Pixels().Row(0));  // a write nobody says where
    }
    s.playfield.BallX += step;
    s.playfield.BallY += step;
    step = -step;
    DrawScene(s.frame, s.playfield, images, s.window, FieldH);
    benchmark::ClobberMemory();
  }
  s.playfield = start;
  state.counters["whole again"] = benchmark::Counter(
      static_cast<double>(s.WholeAgain() - wholeBefore), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * FieldW * FieldH *
                          static_cast<int64_t>(sizeof(uint32_t)));
}

void BM_DrawSceneSameSize(benchmark::State& state) {
  DrawFrames(state, FieldW, FieldH);
}
void BM_DrawSceneSameSizeUnwatched(benchmark::State& state) {
  TheScene().Watch(false);
  DrawFrames(state, FieldW, FieldH);
  TheScene().Watch(true);
}
void BM_DrawSceneEnlarged(benchmark::State& state) {
  DrawFrames(state, 400, 300);
}
void BM_DrawSceneShrunk(benchmark::State& state) {
  DrawFrames(state, 800, 600);
}
void BM_DrawSceneSameSizeRepeated(benchmark::State& state) {
  DrawFrames(state, FieldW, FieldH, Background::Unchanged);
}
void BM_DrawSceneEnlargedRepeated(benchmark::State& state) {
  DrawFrames(state, 400, 300, Background::Unchanged);
}

// The background step alone, through the raster loops directly.
void BM_RasterBackground(benchmark::State& state) {
  const PixelBitmap background =
      Pattern(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  PixelBitmap buffer(FieldW, FieldH);
  RasterScratch scratch;
  const TRect field = Rect(0, 0, FieldW, FieldH);
  const TRect source = Rect(0, 0, background.Width(), background.Height());
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    DrawPixels(buffer, field, field, background, source, std::nullopt, scratch);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_FloorTwoFrameCopies);
BENCHMARK(BM_RasterBackground)->Args({FieldW, FieldH})->Args({400, 300})->Args({800, 600});
BENCHMARK(BM_DrawSceneSameSize);
BENCHMARK(BM_DrawSceneSameSizeUnwatched);
BENCHMARK(BM_DrawSceneEnlarged);
BENCHMARK(BM_DrawSceneShrunk);
BENCHMARK(BM_DrawSceneSameSizeRepeated);
BENCHMARK(BM_DrawSceneEnlargedRepeated);

// Prints the usual table, then each benchmark's median (or its only run)
// as a multiple of the floor's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) {
        name += "/" + run.run_name.args;
      }
      // CPU time: on a shared machine the wall clock also counts time the
      // thread spent waiting for a core.
      const double ns = run.GetAdjustedCPUTime() * NsPer(run.time_unit);
      const auto whole = run.counters.find("whole again");
      if (whole != run.counters.end() &&
          (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median")) {
        wholeAgain_[name] = whole->second.value;
      }
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") {
          medians_[name] = ns;
        }
      } else if (!run.error_occurred) {
        samples_[name].push_back(ns);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<std::string, double> times = medians_;
    for (auto& [name, values] : samples_) {
      if (times.count(name) == 0 && !values.empty()) {
        std::sort(values.begin(), values.end());
        times[name] = values[values.size() / 2];
      }
    }
    const auto floor = times.find(FloorName);
    if (floor == times.end()) {
      return;
    }
    std::ostream& out = GetOutputStream();
    out << "\n"
        << std::left << std::setw(28) << "frame" << std::right << std::setw(14) << "ns"
        << std::setw(12) << "x floor" << std::setw(14) << "whole again"
        << "\n";
    for (const auto& [name, ns] : times) {
      out << std::left << std::setw(28) << name << std::right << std::setw(14) << std::fixed
          << std::setprecision(0) << ns << std::setw(12) << std::setprecision(2)
          << ns / floor->second;
      if (const auto whole = wholeAgain_.find(name); whole != wholeAgain_.end()) {
        out << std::setw(14) << whole->second;
      }
      out << "\n";
    }
  }

 private:
  static double NsPer(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }

  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
  std::map<std::string, double> wholeAgain_;  // per frame
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
