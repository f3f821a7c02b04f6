#include "bench/pace/Pace.h"

#include <algorithm>
#include <cstdio>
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

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

}  // namespace

int MeasurePace(int seconds, const PaceSystem& system) {
  WindowSystem& windows = Windowing();
  TApplication application("Rondalin");
  Application->CreateForm(Form1);
  double firstFrameMs = -1;
  const TNotifyEvent paint = Form1->OnPaint;
  Form1->OnPaint = [&](TObject* s) {
    paint(s);
    if (firstFrameMs < 0 && Form1->State().Ready) {
      firstFrameMs = static_cast<double>(windows.NowNs() - system.startedNs) / 1e6;
    }
  };
  Form1->Show();
  while (firstFrameMs < 0 && !Application->Terminated()) {
    RunFor(10);
  }
  if (Application->Terminated()) {
    std::fprintf(stderr, "the pictures could not be read; run it where they are\n");
    return 1;
  }

  std::vector<int64_t> tickTimes;
  tickTimes.reserve(static_cast<size_t>(seconds) * 80);
  const TNotifyEvent tick = Form1->Timer1.OnTimer;
  Form1->Timer1.OnTimer = [&](TObject* s) {
    tickTimes.push_back(windows.NowNs());
    const Playfield& g = Form1->State();
    Form1->FormMouseMove(nullptr, 0, g.BallX - 30, 0);
    tick(s);
  };

  const double idleCpu0 = system.processorSeconds();
  RunFor(static_cast<uint32_t>(seconds) * 1000 / 2);
  const double idleCpu = (system.processorSeconds() - idleCpu0) / (seconds / 2.0);

  Form1->Start1Click(nullptr);
  const int64_t runStart = windows.NowNs();
  const double runCpu0 = system.processorSeconds();
  RunFor(static_cast<uint32_t>(seconds) * 1000);
  const double runCpu = (system.processorSeconds() - runCpu0) / seconds;
  const double runSeconds = static_cast<double>(windows.NowNs() - runStart) / 1e9;
  Form1->Timer1.SetEnabled(false);

  std::vector<double> intervals;
  for (size_t i = 1; i < tickTimes.size(); ++i) {
    intervals.push_back(static_cast<double>(tickTimes[i] - tickTimes[i - 1]) / 1e6);
  }
  std::printf("platform            %s\n", system.name.c_str());
  std::printf("first frame         %.1f ms after start\n", firstFrameMs);
  std::printf("ticks per second    %.2f (%zu ticks in %.2f s)\n",
              static_cast<double>(tickTimes.size()) / runSeconds, tickTimes.size(), runSeconds);
  if (!intervals.empty()) {
    std::printf("tick interval       median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                Percentile(intervals, 0.5), Percentile(intervals, 0.99),
                Percentile(intervals, 1.0));
  }
  std::printf("cpu while running   %.2f %% of one core\n", runCpu * 100);
  std::printf("cpu while idle      %.2f %% of one core\n", idleCpu * 100);
  std::printf("peak resident       %ld kB\n", system.peakResidentKb());
  application.DestroyForms();
  return 0;
}
