/*
 * Runs the real game window and prints its first-frame delay, idle and running processor use, peak
 * memory and tick intervals. MeasurePace wraps the form's paint and timer handlers, calling the
 * originals inside its own. It waits for a ready frame, measures an idle stretch, then starts the
 * game and gives one-second turns to each way of presenting. All waiting goes through RunFor,
 * which keeps the event loop running until its own timer ends it.
 */
#include "bench/pace/Pace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/VavAdi.h"
#include "platform/forms/Application.h"
#include "platform/forms/Timer.h"
#include "platform/forms/WindowSystem.h"

using namespace platform;

namespace {

// Dispatches events for about `ms`, on the library's own timer.
void RunFor(uint32_t ms) {
  TTimer stop;
  stop.SetInterval(ms);
  stop.OnTimer = [](TObject*) { Windowing().QuitMessageLoop(); };
  stop.SetEnabled(true);
  Windowing().RunMessageLoop();
}

// Sorts its own copy, so the caller's order is kept. For four values, p 0.5 gives index 2, the
// upper middle one, and p 1.0 gives 4, capped to 3, the largest.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) {
    return 0;
  }
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// What one way of presenting gave over its turns.
struct Turns {
  Turns(const char* name, bool whole) : name(name), whole(whole) {}
  const char* name;
  bool whole;
  double cpuSeconds = 0;
  double seconds = 0;
  std::vector<double> intervalsMs;
  size_t ticks = 0;
};

}  // namespace

int PaceSeconds(int argc, char** argv) {
  // No argument gives 10; zero, a negative number or text without a leading number gives 1.
  return argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
}

int MeasurePace(int seconds, const PaceSystem& system) {
  WindowSystem& windows = Windowing();
  TApplication application("Rondalin");
  Application->CreateForm(Form1);
  std::vector<Turns> turns;
  if (!system.presentWhole) {
    turns.emplace_back("as the window does", false);
  } else {
    if (system.only != "whole") {
      turns.emplace_back("changed pixels", false);
    }
    // The two tests cannot both fail, so turns has at least one entry and front() is valid.
    if (system.only != "changed") {
      turns.emplace_back("whole drawings", true);
    }
  }
  const auto present = [&](const Turns& t) {
    if (system.presentWhole) {
      system.presentWhole(t.whole);
    }
  };
  present(turns.front());
  double firstFrameMs = -1;
  const TNotifyEvent paint = Form1->OnPaint;
  Form1->OnPaint = [&](TObject* s) {
    paint(s);
    // Checked after the original handler, so the time includes the drawing; paints before the game
    // is ready do not count.
    if (firstFrameMs < 0 && Form1->State().Ready) {
      firstFrameMs = static_cast<double>(windows.NowNs() - system.startedNs) / 1e6;
    }
  };
  Form1->Show();
  // Waits in the event loop, not spinning round it, and not for ever: a
  // window that never shows (a display gone) must not look like a busy game.
  const int64_t waitedFrom = windows.NowNs();
  while (firstFrameMs < 0 && !Application->Terminated() &&
         windows.NowNs() - waitedFrom < int64_t{30'000'000'000}) {
    RunFor(10);
  }
  if (Application->Terminated()) {
    std::fprintf(stderr, "the pictures could not be read; run it where they are\n");
    return 1;
  }
  if (firstFrameMs < 0) {
    std::fprintf(stderr, "the game showed no frame in 30 s\n");
    return 1;
  }

  // Points into turns, which must not grow from here on.
  Turns* current = &turns.front();
  int64_t lastTick = -1;
  const TNotifyEvent tick = Form1->Timer1.OnTimer;
  Form1->Timer1.OnTimer = [&](TObject* s) {
    const int64_t now = windows.NowNs();
    if (lastTick >= 0) {
      current->intervalsMs.push_back(static_cast<double>(now - lastTick) / 1e6);
    }
    lastTick = now;
    ++current->ticks;
    const Playfield& g = Form1->State();
    // Steers the paddle by the ball before the game's own tick, since a run that ended would stop
    // the timer and open a message box.
    Form1->FormMouseMove(nullptr, 0, g.BallX - 30, 0);
    tick(s);
  };

  // For 10 seconds this idles 5000 ms and divides the processor time by 5.0.
  const double idleCpu0 = system.processorSeconds();
  RunFor(static_cast<uint32_t>(seconds) * 1000 / 2);
  const double idleCpu = (system.processorSeconds() - idleCpu0) / (seconds / 2.0);

  Form1->Start1Click(nullptr);
  // Two ways and 10 seconds make 20 turns, taken alternately, so slow changes in the machine's
  // load fall on both.
  for (size_t turn = 0; turn < turns.size() * static_cast<size_t>(seconds); ++turn) {
    current = &turns[turn % turns.size()];
    present(*current);
    lastTick = -1;  // an interval across the change belongs to neither
    const int64_t start = windows.NowNs();
    const double cpu0 = system.processorSeconds();
    RunFor(1000);
    current->cpuSeconds += system.processorSeconds() - cpu0;
    // Adds the time measured, as RunFor lasts only about as long as asked.
    current->seconds += static_cast<double>(windows.NowNs() - start) / 1e9;
  }
  Form1->Timer1.SetEnabled(false);

  std::printf("platform            %s\n", system.name.c_str());
  std::printf("first frame         %.1f ms after start (%s)\n", firstFrameMs, turns.front().name);
  std::printf("cpu while idle      %.2f %% of one core\n", idleCpu * 100);
  std::printf("peak resident       %ld kB\n", system.peakResidentKb());
  for (const Turns& t : turns) {
    std::printf("presenting %s, %.1f s:\n", t.name, t.seconds);
    std::printf("  ticks per second  %.2f\n", static_cast<double>(t.ticks) / t.seconds);
    std::printf("  tick interval     median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                Percentile(t.intervalsMs, 0.5), Percentile(t.intervalsMs, 0.99),
                Percentile(t.intervalsMs, 1.0));
    std::printf("  cpu while running %.2f %% of one core\n", t.cpuSeconds / t.seconds * 100);
  }
  application.DestroyForms();
  return 0;
}
