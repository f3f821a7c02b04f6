// The pace of the game on Qt (see Pace.h). RONDALIN_PACE=changed or
// RONDALIN_PACE=whole keeps to one way of presenting for the whole run.
//
//   cd assets && ../build/bench/pace/rondalin_pace [seconds]
#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "app/VavAdi.h"
#include "bench/pace/Pace.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/ToolkitStart.h"

namespace {

rusage Usage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u;
}

}  // namespace

int main(int argc, char** argv) {
  // The window systems' clock, from the top of main.
  const auto started = std::chrono::steady_clock::now();
  // Started as the game starts it, so its figures are the game's.
  const std::unique_ptr<QApplication> toolkit = platform::qt::StartToolkit(argc, argv);
  platform::qt::QtWindowSystem windows;
  platform::InstallWindowSystem(&windows);
  PaceSystem system;
  system.name = QGuiApplication::platformName().toStdString();
  system.startedNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
  system.processorSeconds = [] {
    const rusage u = Usage();
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  system.peakResidentKb = [] { return Usage().ru_maxrss; };
  system.presentWhole = [](bool whole) {
    platform::qt::FormWindowOf(Form1->Window())->Client()->SetPresentWholeDrawings(whole);
  };
  system.only = qEnvironmentVariable("RONDALIN_PACE").toStdString();
  return MeasurePace(PaceSeconds(argc, argv), system);
}
