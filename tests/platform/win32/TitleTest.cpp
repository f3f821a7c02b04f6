#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Title.h"

namespace {

TEST(Win32Title, FileNameUpToItsFirstDotWithTheRestInLowerCase) {
  const struct {
    std::wstring path;
    std::string title;
  } cases[] = {
      {L"C:\\Games\\Rondalin\\Rondalin.exe", "Rondalin"},
      {L"C:\\Games\\RONDALIN.EXE", "Rondalin"},
      {L"rondalin.exe", "rondalin"},
      // Everything from the first dot goes, folders with dots stay out.
      {L"C:\\my.games\\Gra.v2.exe", "Gra"},
      // Windows' own rules lower Polish capitals too.
      {L"D:/gry/ŻÓŁW.EXE", "Żółw"},
      {L"X", "X"},
      {L".exe", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::win32::TitleFromExecutablePath(c.path), c.title)
        << platform::win32::Narrow(c.path);
  }
}

}  // namespace
