// Measures the running game as a player gets it: the pace of the timer's
// ticks, the processor time it takes running and idle, the time to the
// first frame and the peak memory. Not a test: it prints figures.
//
//   cd assets && ../build/bench/rondalin_pace [seconds]
//
// It keeps the paddle under the ball so the run never ends. The run is
// measured twice over, in alternate one-second turns: once as the window
// presents it, only the pixels that changed, and once with the whole of
// every drawing handed on to the window system, as before the window knew
// what changed. RONDALIN_PACE=changed or RONDALIN_PACE=whole in the
// environment keeps to one of the two for the whole run, the first frame
// included, so that the window system's own processor time can be read
// for each.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/VavAdi.h"
#include "platform/forms/Application.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtWindowSystem.h"

using namespace platform;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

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

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication toolkit(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  qt::QtWindowSystem windows;
  InstallWindowSystem(&windows);
  TApplication application("Rondalin");

  Application->CreateForm(Form1);
  qt::ClientArea& client = *qt::FormWindowOf(*Form1)->Client();
  const QString only = qEnvironmentVariable("RONDALIN_PACE");
  std::vector<Turns> turns;
  if (only != "whole") {
    turns.emplace_back("changed pixels", false);
  }
  if (only != "changed") {
    turns.emplace_back("whole drawings", true);
  }
  client.SetPresentWholeDrawings(turns.front().whole);
  double firstFrameMs = -1;
  const TNotifyEvent paint = Form1->OnPaint;
  Form1->OnPaint = [&](TObject* s) {
    paint(s);
    if (firstFrameMs < 0 && Form1->State().Ready) {
      firstFrameMs = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    }
  };
  Form1->Show();
  // Waits in the event loop, not spinning round it: a window that never
  // shows (a display gone) must not look like a busy game.
  QElapsedTimer waited;
  waited.start();
  while (firstFrameMs < 0 && !Application->Terminated() && waited.elapsed() < 30000) {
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

  Turns* current = &turns.front();
  QElapsedTimer clock;
  clock.start();
  int64_t lastTick = -1;
  const TNotifyEvent tick = Form1->Timer1.OnTimer;
  Form1->Timer1.OnTimer = [&](TObject* s) {
    const int64_t now = clock.nsecsElapsed();
    if (lastTick >= 0) {
      current->intervalsMs.push_back(static_cast<double>(now - lastTick) / 1e6);
    }
    lastTick = now;
    ++current->ticks;
    const Playfield& g = Form1->State();
    Form1->FormMouseMove(nullptr, 0, g.BallX - 30, 0);
    tick(s);
  };

  const double idleCpu0 = CpuSeconds();
  RunFor(seconds * 1000 / 2);
  const double idleCpu = (CpuSeconds() - idleCpu0) / (seconds / 2.0);

  Form1->Start1Click(nullptr);
  // Turns in alternation, so that whatever else the machine does weighs on
  // both alike.
  for (size_t turn = 0; turn < turns.size() * static_cast<size_t>(seconds); ++turn) {
    current = &turns[turn % turns.size()];
    client.SetPresentWholeDrawings(current->whole);
    lastTick = -1;  // an interval across the change belongs to neither
    const int64_t start = clock.nsecsElapsed();
    const double cpu0 = CpuSeconds();
    RunFor(1000);
    current->cpuSeconds += CpuSeconds() - cpu0;
    current->seconds += static_cast<double>(clock.nsecsElapsed() - start) / 1e9;
  }
  Form1->Timer1.SetEnabled(false);

  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("platform            %s\n", qPrintable(QGuiApplication::platformName()));
  std::printf("first frame         %.1f ms after start (%s)\n", firstFrameMs, turns.front().name);
  std::printf("cpu while idle      %.2f %% of one core\n", idleCpu * 100);
  std::printf("peak resident       %ld kB\n", u.ru_maxrss);
  for (const Turns& t : turns) {
    std::printf("presenting %s, %.1f s:\n", t.name, t.seconds);
    std::printf("  ticks per second  %.2f\n", static_cast<double>(t.ticks) / t.seconds);
    std::printf("  tick interval     median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                Percentile(t.intervalsMs, 0.5), Percentile(t.intervalsMs, 0.99),
                Percentile(t.intervalsMs, 1.0));
    std::printf("  cpu while running %.2f %% of one core\n", t.cpuSeconds / t.seconds * 100);
  }
  return 0;
}
