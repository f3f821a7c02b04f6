#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Timer.h"
#include "tests/support/BoxDriver.h"

using namespace platform;

namespace {

class Timers : public testing::Test {
 protected:
  TApplication app{"Rondalin"};
  TTimer timer;
  int ticks = 0;

  void SetUp() override {
    timer.SetInterval(1);
    timer.OnTimer = [this](TObject*) { ++ticks; };
  }
};

TEST_F(Timers, OffByDefaultAndTicksWhenOn) {
  TTimer fresh;
  EXPECT_FALSE(fresh.Enabled());
  timer.SetEnabled(true);
  ASSERT_TRUE(ProcessUntil([&] { return ticks >= 3; }));
  timer.SetEnabled(false);
  const int stopped = ticks;
  ProcessFor(80);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(Timers, SwitchingOnWhileOnKeepsTheRhythm) {
  // A timer restarted on every call would never reach its due time here.
  timer.SetEnabled(true);
  QElapsedTimer spin;
  spin.start();
  while (ticks < 3 && spin.elapsed() < 10000) {
    timer.SetEnabled(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  EXPECT_GE(ticks, 3);
}

TEST_F(Timers, TicksGoOnWhileAHandlerWaitsInABox) {
  // The first tick fails and its exception box stays open until three more
  // ticks have arrived inside the box's own loop.
  bool first = true;
  int later = 0;
  timer.OnTimer = [&](TObject*) {
    if (first) {
      first = false;
      throw Exception("tick");
    }
    ++later;
  };
  BoxDriver driver([&](QDialog* box) {
    ProcessUntil([&] { return later >= 3; });
    box->done(0);
  });
  timer.SetEnabled(true);
  ASSERT_TRUE(driver.WaitForBoxes(1));
  timer.SetEnabled(false);
  EXPECT_GE(later, 3);
  EXPECT_EQ(driver.Boxes()[0].text, "tick.");
}

}  // namespace
