// How the harness starts the Windows build under Wine: a start that never
// reaches the game is tried again, each retry counted for the run's summary,
// and a game that never starts fails with what Wine itself said.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/e2e/FileText.h"
#include "tests/e2e/GameTest.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The run's own retry log stays as it was: this test's retries are made on
// purpose and are not the run's.
class RetryLogAt {
 public:
  explicit RetryLogAt(const fs::path& file) {
    if (const char* was = std::getenv(kName)) {
      was_ = was;
    }
    setenv(kName, file.c_str(), 1);
  }
  ~RetryLogAt() {
    if (was_) {
      setenv(kName, was_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  RetryLogAt(const RetryLogAt&) = delete;
  RetryLogAt& operator=(const RetryLogAt&) = delete;

 private:
  static constexpr const char* kName = "RONDALIN_WINE_RETRY_LOG";
  std::optional<std::string> was_;
};

bool Says(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using WineStartTest = GameTest;

TEST_F(WineStartTest, APrefixWineRefusesIsTriedThreeTimesAndTheFailureSaysWhy) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || nobody == nullptr) {
    GTEST_SKIP() << "needs root and the user nobody to give a prefix to another owner";
  }
  TempDir scratch("rondalin-wine-start");
  const fs::path refused = scratch.Path() / "refused-prefix";
  fs::create_directory(refused);
  ASSERT_EQ(chown(refused.c_str(), nobody->pw_uid, static_cast<gid_t>(-1)), 0);
  const fs::path retries = scratch.Path() / "retries.log";
  const RetryLogAt log(retries);

  GameLaunch launch;
  launch.environment = {{"WINEPREFIX", refused.string()}};
  std::string failure;
  try {
    RunningGame started(x, kSampleAssets, launch);
  } catch (const std::runtime_error& e) {
    failure = e.what();
  }
  ASSERT_FALSE(failure.empty()) << "the game started in a prefix owned by someone else";
  EXPECT_TRUE(Says(failure, "never started in 3 tries")) << failure;
  EXPECT_TRUE(Says(failure, "is not owned by you")) << "Wine's own reason is lost: " << failure;
  EXPECT_TRUE(Says(failure, "wine64 exit code")) << failure;

  std::istringstream lines(FileText(retries));
  int counted = 0;
  for (std::string line; std::getline(lines, line); ++counted) {
    EXPECT_TRUE(Says(
        line, "Rondalin.exe: start " + std::to_string(counted + 1) + " never reached the program"))
        << line;
  }
  EXPECT_EQ(counted, 2) << "two retries are counted for the run's summary";
}

}  // namespace
