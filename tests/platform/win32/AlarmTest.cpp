#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/win32/Alarm.h"

namespace {

using namespace std::chrono_literals;

// Dispatches messages until `done` holds; false at the deadline. Generous:
// timers are due within tens of milliseconds.
template <class Done>
bool Pump(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
  }
  return true;
}

TEST(Win32Alarms, EachSetRingsOnceAndCancelSilencesIt) {
  platform::win32::Alarms alarms;
  std::vector<std::string> rings;
  auto a = alarms.Make([&] { rings.push_back("a"); });
  auto b = alarms.Make([&] { rings.push_back("b"); });
  auto c = alarms.Make([&] { rings.push_back("c"); });

  a->Set(10);
  b->Set(20);
  b->Cancel();
  // c rings last: by then a would have rung twice if it rang at its
  // interval, and b if cancelling let it through.
  c->Set(200);
  ASSERT_TRUE(Pump([&] { return !rings.empty() && rings.back() == "c"; }));
  EXPECT_EQ(rings, (std::vector<std::string>{"a", "c"}));

  // A new Set replaces the pending ring rather than adding one.
  rings.clear();
  a->Set(5000);
  a->Set(10);
  c->Set(200);
  ASSERT_TRUE(Pump([&] { return !rings.empty() && rings.back() == "c"; }));
  EXPECT_EQ(rings, (std::vector<std::string>{"a", "c"}));
}

TEST(Win32Alarms, AnAlarmGoneBeforeItsRingNeverRings) {
  platform::win32::Alarms alarms;
  std::vector<std::string> rings;
  auto last = alarms.Make([&] { rings.push_back("last"); });
  {
    auto gone = alarms.Make([&] { rings.push_back("gone"); });
    gone->Set(10);
  }
  last->Set(200);
  ASSERT_TRUE(Pump([&] { return !rings.empty(); }));
  EXPECT_EQ(rings, std::vector<std::string>{"last"});
}

}  // namespace
