#include "platform/qt/Descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

using platform::qt::DescriptorShortage;
using platform::qt::FreeDescriptors;

namespace {

TEST(Descriptors, FreeCountsOnlyNumbersBelowTheLimitAndStopsAtEnough) {
  const struct {
    const char* name;
    long long limit;
    std::set<int> open;
    int enough;
    int free;
  } cases[] = {
      {"standard three open", 5, {0, 1, 2}, 32, 2},
      {"none free", 3, {0, 1, 2}, 32, 0},
      {"no numbers at all", 0, {}, 32, 0},
      {"gaps count", 10, {0, 1, 2, 4, 7}, 32, 5},
      // A descriptor inherited open above a lowered limit takes no number
      // below it.
      {"open above the limit", 6, {0, 1, 2, 100, 200}, 32, 3},
      {"counting stops at enough", 1024, {0, 1, 2}, 32, 32},
      {"exactly enough", 35, {0, 1, 2}, 32, 32},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FreeDescriptors(c.limit, c.enough, [&](int fd) { return c.open.count(fd) > 0; }),
              c.free)
        << c.name;
  }
}

// A limit of a million numbers, as containers often give, is not walked
// through: asking stops once enough are found.
TEST(Descriptors, FreeAsksAboutNoMoreNumbersThanItNeeds) {
  int asked = 0;
  const int free = FreeDescriptors(1LL << 40, 32, [&](int fd) {
    ++asked;
    return fd < 3;
  });
  EXPECT_EQ(free, 32);
  EXPECT_EQ(asked, 35);
}

// In a child of its own, with only standard input, output and error open
// and the limits given: what DescriptorShortage(32) says and the limits it
// leaves, on standard error for the parent to match.
void ReportWithLimits(rlim_t soft, rlim_t hard, int openAbove) {
  for (int fd = 3; fd < 4096; ++fd) {
    close(fd);
  }
  for (int i = 0; i < openAbove; ++i) {
    dup2(0, 500 + i);
  }
  const rlimit limits{soft, hard};
  if (setrlimit(RLIMIT_NOFILE, &limits) != 0) {
    std::fprintf(stderr, "setrlimit failed\n");
    _exit(2);
  }
  const std::optional<std::string> shortage = DescriptorShortage(32);
  rlimit after{};
  getrlimit(RLIMIT_NOFILE, &after);
  std::fprintf(stderr, "[%s] soft %lu hard %lu\n", shortage.value_or("enough").c_str(),
               static_cast<unsigned long>(after.rlim_cur),
               static_cast<unsigned long>(after.rlim_max));
  _exit(0);
}

TEST(DescriptorsDeathTest, TooFewUnderTheHardLimitSaySoInOneLine) {
  EXPECT_EXIT(ReportWithLimits(5, 5, 0), testing::ExitedWithCode(0),
              "\\[too few file descriptors: 2 free below the limit of 5 \\(ulimit -n\\), and the "
              "toolkit needs 32\\] soft 5 hard 5");
  EXPECT_EXIT(ReportWithLimits(34, 34, 0), testing::ExitedWithCode(0),
              "\\[too few file descriptors: 31 free below the limit of 34 .*\\] soft 34 hard 34");
}

// What the children may set: no hard limit above the one this test got.
rlim_t HardLimit() {
  rlimit limits{};
  getrlimit(RLIMIT_NOFILE, &limits);
  return std::min<rlim_t>(limits.rlim_max, 4096);
}

TEST(DescriptorsDeathTest, ASoftLimitTooLowIsRaisedToTheHardOne) {
  const std::string hard = std::to_string(HardLimit());
  if (HardLimit() < 64) {
    GTEST_SKIP() << "the hard limit here is " << hard;
  }
  EXPECT_EXIT(ReportWithLimits(5, HardLimit(), 0), testing::ExitedWithCode(0),
              "\\[enough\\] soft " + hard + " hard " + hard);
}

TEST(DescriptorsDeathTest, ALimitThatLeavesEnoughIsLeftAsItIs) {
  const std::string hard = std::to_string(HardLimit());
  if (HardLimit() < 64) {
    GTEST_SKIP() << "the hard limit here is " << hard;
  }
  EXPECT_EXIT(ReportWithLimits(35, HardLimit(), 0), testing::ExitedWithCode(0),
              "\\[enough\\] soft 35 hard " + hard);
  EXPECT_EXIT(ReportWithLimits(HardLimit(), HardLimit(), 0), testing::ExitedWithCode(0),
              "\\[enough\\] soft " + hard + " hard " + hard);
  // A hundred inherited from the parent, above a lowered limit.
  EXPECT_EXIT(ReportWithLimits(40, 40, 100), testing::ExitedWithCode(0),
              "\\[enough\\] soft 40 hard 40");
}

}  // namespace
