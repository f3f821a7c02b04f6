#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Title.h"

namespace {

TEST(WebTitle, ScriptNameUpToItsFirstDotWithTheRestInLowerCase) {
  const struct {
    std::string path;
    std::string title;
  } cases[] = {
      {"/Rondalin.js", "Rondalin"},
      {"/gry/rondalin-web/Rondalin.js", "Rondalin"},
      {"/RONDALIN.JS", "Rondalin"},
      {"rondalin.js", "rondalin"},
      // Everything from the first dot goes; folders with dots stay out.
      {"/my.games/Gra.v2.js", "Gra"},
      // Polish capitals are lowered too, and the first letter kept.
      {"/gry/ŻÓŁW.js", "Żółw"},
      {"X", "X"},
      {"/.js", ""},
      {"", ""},
      // Bytes that are no UTF-8 stay as they are.
      {"/A\xff\xc5.js", "A\xff\xc5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TitleFromExecutablePath(c.path), c.title) << c.path;
  }
}

}  // namespace
