#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Title.h"

namespace {

using platform::TitleFromExecutablePath;

TEST(Title, TheBackendLowersOnlyWhatFollowsTheFirstCharacter) {
  const struct {
    std::string path;
    std::string lowered;  // what the backend is asked to lower
    std::string title;
  } cases[] = {
      {"/usr/games/RONDALIN", "ONDALIN", "R<ONDALIN>"},
      {"Gra", "ra", "G<ra>"},
      // Everything from the first dot goes; folders with dots stay out.
      {"/my.games/Gra.v2.exe", "ra", "G<ra>"},
      // A first character of several bytes is kept whole.
      {"/gry/ŻÓŁW", "ÓŁW", "Ż<ÓŁW>"},
      {"/gry/Ż", "", "Ż<>"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    const std::string title = TitleFromExecutablePath(c.path, [&](const std::string& text) {
      asked.push_back(text);
      return "<" + text + ">";
    });
    EXPECT_EQ(title, c.title) << c.path;
    EXPECT_EQ(asked, std::vector<std::string>{c.lowered}) << c.path;
  }
}

TEST(Title, AnEmptyNameAsksNothing) {
  for (const std::string path : {"", "/", "/bin/.hidden", "/a.b/"}) {
    bool asked = false;
    EXPECT_EQ(TitleFromExecutablePath(path,
                                      [&](const std::string& text) {
                                        asked = true;
                                        return text;
                                      }),
              "")
        << path;
    EXPECT_FALSE(asked) << path;
  }
}

TEST(Title, WithoutALowerCaseEachCharacterIsLoweredAndStrayBytesStay) {
  EXPECT_EQ(TitleFromExecutablePath("/gry/RONDALIN.js"), "Rondalin");
  EXPECT_EQ(TitleFromExecutablePath("/A\xff\xc5\x42.js"),
            "A\xff\xc5"
            "b");
  EXPECT_EQ(TitleFromExecutablePath("\xc5"
                                    "AB"),
            "\xc5"
            "ab");
}

}  // namespace
