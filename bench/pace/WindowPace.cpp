// Measures the running game as a player gets it: the pace of the timer's
// ticks, the processor time it takes running and idle, the time to the
// first frame and the peak memory. Not a test: it prints figures.
//
//   cd assets && ../build/bench/pace/rondalin_pace [seconds]
//
// It keeps the paddle under the ball so the run never ends.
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
#include "platform/qt/QtWindowSystem.h"

using namespace platform;

namespace {

// User and system time of the whole process, all threads together. The figure grows from the start
// of the process, so only the difference of two readings measures a stretch of work.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a nested event loop, so timer ticks and paints are delivered while it waits. It ends when
// the quit is handled, which can be a little later than ms.
void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Takes the values by copy because it sorts them. The index is p times the count, cut to the last
// element: of 10 values, 0.5 gives index 5, and 1.0 gives 10, cut to 9, the largest. The list must
// not be empty, or size() - 1 wraps around.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

}  // namespace

int main(int argc, char** argv) {
  // Started before the toolkit is made, so that the toolkit's own start-up counts towards the
  // first frame.
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication toolkit(argc, argv);
  // atoi gives 0 for text that is no number, which max raises to 1 second.
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  qt::QtWindowSystem windows;
  InstallWindowSystem(&windows);
  TApplication application("Rondalin");

  Application->CreateForm(Form1);
  // Negative means no frame yet; the paint handler and the waiting loop both go by it.
  double firstFrameMs = -1;
  const TNotifyEvent paint = Form1->OnPaint;
  Form1->OnPaint = [&](TObject* s) {
    paint(s);
    // DrawScene draws nothing until the state is Ready, so earlier paints do not count. The clock
    // is read after the form's own handler has returned.
    if (firstFrameMs < 0 && Form1->State().Ready) {
      firstFrameMs = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    }
  };
  Form1->Show();
  while (firstFrameMs < 0) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  // LoadSprites returns normally after a failed read and only asks the application to end, so the
  // failure has to be looked for here, before anything is measured.
  if (Application->Terminated()) {
    std::fprintf(stderr, "the pictures could not be read; run it where they are\n");
    return 1;
  }

  std::vector<int64_t> tickTimes;
  // Room for 80 ticks a second, 800 for a run of 10, so that up to this rate no tick pays for
  // moving the list.
  tickTimes.reserve(static_cast<size_t>(seconds) * 80);
  QElapsedTimer clock;
  clock.start();
  const TNotifyEvent tick = Form1->Timer1.OnTimer;
  // The time is taken first, so the work of the tick does not shift it. The pointer is moved
  // before the form's own handler runs: with BallX 200 it goes to 170, and the ball then moves 5
  // pixels at most before the paddle is tested.
  Form1->Timer1.OnTimer = [&](TObject* s) {
    tickTimes.push_back(clock.nsecsElapsed());
    const Playfield& g = Form1->State();
    Form1->FormMouseMove(nullptr, 0, g.BallX - 30, 0);
    tick(s);
  };

  const double idleCpu0 = CpuSeconds();
  // Half the playing time: 5 seconds of play mean 2500 ms of idling, hence the division by 2.5.
  RunFor(seconds * 1000 / 2);
  const double idleCpu = (CpuSeconds() - idleCpu0) / (seconds / 2.0);

  Form1->Start1Click(nullptr);
  const int64_t runStart = clock.nsecsElapsed();
  const double runCpu0 = CpuSeconds();
  RunFor(seconds * 1000);
  const double runCpu = (CpuSeconds() - runCpu0) / seconds;
  // The time that really passed, since RunFor may overrun what it was asked for.
  const double runSeconds = static_cast<double>(clock.nsecsElapsed() - runStart) / 1e9;
  Form1->Timer1.SetEnabled(false);

  std::vector<double> intervals;
  // Each interval needs two ticks, so with none or one the list stays empty and the line of
  // percentiles is left out.
  for (size_t i = 1; i < tickTimes.size(); ++i) {
    intervals.push_back(static_cast<double>(tickTimes[i] - tickTimes[i - 1]) / 1e6);
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("platform            %s\n", qPrintable(QGuiApplication::platformName()));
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
  std::printf("peak resident       %ld kB\n", u.ru_maxrss);
  return 0;
}
