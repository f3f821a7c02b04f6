/*
 * Checks the title derived from an executable path: "C:\x/RONDALIN.EXE" gives "RONDALIN", then
 * "Rondalin"; dots in directories do not count, and the first letter keeps its case.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/Title.h"

namespace {

TEST(QtTitle, FileNameUpToItsFirstDotWithTheRestInLowerCase) {
  const struct {
    std::string path;
    std::string title;
  } cases[] = {
      {"/usr/games/Rondalin", "Rondalin"},
      {"C:\\x/RONDALIN.EXE", "Rondalin"},
      {"./rondalin", "rondalin"},
      {"/a.b/Gra.v2.exe", "Gra"},
      {"/bin/ŻÓŁW", "Żółw"},
      {"/bin/.hidden", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::qt::TitleFromExecutablePath(c.path), c.title) << c.path;
  }
}

}  // namespace
