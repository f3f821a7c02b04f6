// How fast the BMP reader turns a 1920 x 1080 file in memory into 32-bit
// pixels, beside a plain copy of the decoded size (the floor) and Qt's own
// reader producing the same 32-bit pixels from the same bytes (the peer).
//
// Memory touched for the first time is very slow on these machines (a fresh
// 8 MB buffer can cost 25 ms), which would swamp both readers. So every
// side runs on warmed, reused memory: the floor copies between two buffers
// kept across iterations, our reader decodes into a bitmap kept across
// iterations, and the heap is told to keep freed memory (no unmapping, no
// trimming) so Qt's per-call images land on pages already touched. Each
// benchmark also runs once before timing.
//
// Run: build/bench/bmp_decode_bench
// The usual columns are means. The table at the end is the verdict: each
// benchmark's fastest iteration (the machines are shared; the fastest run is
// the one least disturbed by other processes), each divided by the fastest
// of floor copies timed alternately with it in the same benchmark, so both
// sides of a ratio saw the same machine. Targets: uncompressed kinds at most
// 3x the floor, RLE8 at most 6x, every kind faster than Qt.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/bmp/BmpReader.h"
#include "tests/support/BmpWriter.h"

using namespace platform;

using bmpwrite::Compression;
using bmpwrite::Header;
using bmpwrite::Image;

namespace {

constexpr int32_t Width = 1920;
constexpr int32_t Height = 1080;
constexpr size_t DecodedBytes = size_t{Width} * Height * 4;

uint32_t Noise(int32_t x, int32_t y) {
  uint32_t v = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
  v ^= v >> 15;
  v *= 0x2C1B3C6Du;
  return v ^ (v >> 12);
}

// A photograph-like picture: smooth gradients with some grain, as 0xRRGGBB.
TColor Photo(int32_t x, int32_t y) {
  const uint32_t grain = Noise(x, y) & 0x0F;
  const auto r = static_cast<uint8_t>((x * 255 / Width + grain) & 0xFF);
  const auto g = static_cast<uint8_t>((y * 255 / Height + grain) & 0xFF);
  const auto b = static_cast<uint8_t>(((x + y) / 12 + grain) & 0xFF);
  return RgbColor(r, g, b);
}

// Game-art-like indices: flat shapes on bands, with one noisy patch; what
// run-length files hold.
uint32_t Flat(int32_t x, int32_t y) {
  const int32_t dx = x - 700, dy = y - 500;
  if (dx * dx + dy * dy < 300 * 300) {
    return 200 + (y / 60) % 8;
  }
  if (x > 1400 && x < 1700 && y > 100 && y < 400) {
    return Noise(x, y) & 0xFF;
  }
  return (x / 48 + y / 90) % 64;
}

std::vector<TColor> Palette(size_t n) {
  std::vector<TColor> p;
  for (size_t i = 0; i < n; ++i) {
    p.push_back(Noise(static_cast<int32_t>(i), 7) & 0xFFFFFF);
  }
  return p;
}

Image Indexed(uint16_t bits, Compression compression) {
  Image img;
  img.width = Width;
  img.height = Height;
  img.bits = bits;
  img.compression = compression;
  img.palette = Palette(size_t{1} << bits);
  const uint32_t colours = 1u << bits;
  for (int32_t y = 0; y < Height; ++y) {
    for (int32_t x = 0; x < Width; ++x) {
      const uint32_t index =
          compression == Compression::Rle8 ? Flat(x, y) : (Photo(x, y) >> 4) % colours;
      img.pixels.push_back(index);
    }
  }
  return img;
}

Image Direct(uint16_t bits, Compression compression, Header header) {
  Image img;
  img.width = Width;
  img.height = Height;
  img.bits = bits;
  img.compression = compression;
  img.header = header;
  img.masks = bits == 16 ? std::array<uint32_t, 3>{0xF800, 0x07E0, 0x001F}
                         : std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
  for (int32_t y = 0; y < Height; ++y) {
    for (int32_t x = 0; x < Width; ++x) {
      const TColor c = Photo(x, y);
      if (bits == 16) {
        img.pixels.push_back(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
      } else {
        img.pixels.push_back(bits == 32 ? c | 0xFF000000 : c);
      }
    }
  }
  return img;
}

struct Kind {
  std::string name;
  std::vector<uint8_t> file;
  bool rle = false;
  bool sameAsQt = true;   // Qt scales 5- and 6-bit channels its own way
  bool hasTarget = true;  // false: shown for interest, no target set
};

std::vector<Kind> Kinds() {
  return {
      {"1 bit", bmpwrite::Write(Indexed(1, Compression::Rgb))},
      {"4 bits", bmpwrite::Write(Indexed(4, Compression::Rgb))},
      {"8 bits", bmpwrite::Write(Indexed(8, Compression::Rgb))},
      {"RLE8", bmpwrite::Write(Indexed(8, Compression::Rle8)), true},
      {"24 bits", bmpwrite::Write(Direct(24, Compression::Rgb, Header::Info))},
      {"32-bit bit fields", bmpwrite::Write(Direct(32, Compression::BitFields, Header::V5))},
      {"16-bit bit fields 565", bmpwrite::Write(Direct(16, Compression::BitFields, Header::V5)),
       /*rle=*/false, /*sameAsQt=*/false, /*hasTarget=*/false},
  };
}

QImage QtDecode(const std::vector<uint8_t>& file) {
  // fromRawData: Qt reads the caller's bytes as ours does, no copy first.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<qsizetype>(file.size()));
  return QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
}

bool SamePixels(const PixelBitmap& ours, const QImage& qt) {
  if (qt.width() != ours.Width() || qt.height() != ours.Height()) {
    return false;
  }
  for (int y = 0; y < qt.height(); ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(qt.constScanLine(y));
    for (int x = 0; x < qt.width(); ++x) {
      if ((line[x] & 0xFFFFFF) != ours.Pixel(x, y)) {
        return false;
      }
    }
  }
  return true;
}

// The floor: one copy of the decoded size between two warmed buffers.
void CopyFloor() {
  static std::vector<uint32_t> from(DecodedBytes / 4, 0x123456);
  static std::vector<uint32_t> to(DecodedBytes / 4, 0);
  std::memcpy(to.data(), from.data(), DecodedBytes);
  benchmark::DoNotOptimize(to.data());
  benchmark::ClobberMemory();
}

double Nanoseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count();
}

// Times each iteration on its own and, untimed for the benchmark itself, a
// floor copy right beside it. Reports the fastest of each: "best_ns" and
// "floor_ns". A mean takes in every moment another process had the core or
// the memory bus; the fastest run is the least disturbed, and a floor
// measured alongside has seen the same machine.
class Fastest {
 public:
  explicit Fastest(benchmark::State& state) : state_(state) {}
  ~Fastest() {
    state_.counters["best_ns"] = best_;
    state_.counters["floor_ns"] = floor_;
  }
  void Time(const std::function<void()>& work) {
    state_.PauseTiming();
    floor_ = std::min(floor_, Nanoseconds(CopyFloor));
    state_.ResumeTiming();
    best_ = std::min(best_, Nanoseconds(work));
  }

 private:
  benchmark::State& state_;
  double best_ = std::numeric_limits<double>::infinity();
  double floor_ = std::numeric_limits<double>::infinity();
};

void Floor(benchmark::State& state) {
  CopyFloor();
  double best = std::numeric_limits<double>::infinity();
  for (auto _ : state) {
    best = std::min(best, Nanoseconds(CopyFloor));
  }
  state.counters["best_ns"] = best;
  state.counters["floor_ns"] = best;
}

void Ours(benchmark::State& state, const Kind* kind) {
  PixelBitmap out;
  DecodeBmp(kind->file, out);  // warm, and sized once
  if (kind->sameAsQt && !SamePixels(out, QtDecode(kind->file))) {
    state.SkipWithError("our pixels differ from Qt's");
    return;
  }
  Fastest fastest(state);
  for (auto _ : state) {
    fastest.Time([&] {
      DecodeBmp(kind->file, out);
      benchmark::DoNotOptimize(out.Data());
      benchmark::ClobberMemory();
    });
  }
}

void Peer(benchmark::State& state, const Kind* kind) {
  if (QtDecode(kind->file).isNull()) {
    state.SkipWithError("Qt cannot read this kind");
    return;
  }
  Fastest fastest(state);
  for (auto _ : state) {
    fastest.Time([&] {
      QImage image = QtDecode(kind->file);
      benchmark::DoNotOptimize(image.constBits());
    });
  }
}

struct Best {
  double ns = 0;
  double floorNs = 0;
  double Ratio() const { return ns / floorNs; }
};

// Passes results on to the console and keeps each benchmark's fastest times.
// With repetitions the runs come first and their aggregates after: the
// median then stands for the benchmark, and the spreads (standard
// deviation, coefficient of variation) are no times at all.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
        continue;
      }
      const auto best = run.counters.find("best_ns");
      const auto floor = run.counters.find("floor_ns");
      if (!run.error_occurred && best != run.counters.end() && floor != run.counters.end()) {
        results[run.run_name.function_name] = {best->second.value, floor->second.value};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Best> results;
};

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, so every side reuses warm pages.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

  benchmark::Initialize(&argc, argv);
  static const std::vector<Kind> kinds = Kinds();
  auto setUp = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->MinTime(1.0);
  };
  const std::string floorName = "floor: copy 1920x1080x4 bytes";
  setUp(benchmark::RegisterBenchmark(floorName.c_str(), Floor));
  for (const Kind& kind : kinds) {
    setUp(benchmark::RegisterBenchmark(("ours: " + kind.name).c_str(), Ours, &kind));
    setUp(benchmark::RegisterBenchmark(("qt: " + kind.name).c_str(), Peer, &kind));
  }
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  // Fastest iterations; each ratio against the floor measured beside it.
  const auto& r = collector.results;
  std::printf("\n%-22s %10s %10s %10s %9s %9s %9s  %s\n", "kind (1920x1080)", "ours ns", "qt ns",
              "floor ns", "ours/flr", "qt/flr", "ours/qt", "target");
  if (const auto floor = r.find(floorName); floor != r.end()) {
    std::printf("%-22s %10s %10s %10.0f\n", "floor alone (copy)", "", "", floor->second.ns);
  }
  bool allMet = true;
  for (const Kind& kind : kinds) {
    const auto ours = r.find("ours: " + kind.name);
    const auto qt = r.find("qt: " + kind.name);
    if (ours == r.end() || qt == r.end()) {
      continue;  // filtered out
    }
    const Best& o = ours->second;
    const Best& q = qt->second;
    std::printf("%-22s %10.0f %10.0f %10.0f %9.2f %9.2f %9.3f  ", kind.name.c_str(), o.ns, q.ns,
                o.floorNs, o.Ratio(), q.Ratio(), o.ns / q.ns);
    if (!kind.hasTarget) {
      std::printf("extra, no target\n");
      continue;
    }
    const double limit = kind.rle ? 6.0 : 3.0;
    const bool met = o.Ratio() <= limit && o.ns < q.ns;
    allMet = allMet && met;
    std::printf("<=%.0fx floor, <qt: %s\n", limit, met ? "met" : "MISSED");
  }
  std::printf("%s\n", allMet ? "all targets met" : "some targets missed");
  return 0;
}
