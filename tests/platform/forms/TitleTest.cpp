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

// Bytes that only look like a character: a lead byte no character starts
// with, or the long form of a short one. Each stays as it is (and is not
// made into another character), and what follows is lowered.
TEST(Title, BytesThatAreNoCharacterStayAsTheyAre) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a lead byte of no sequence", "\xf8\x80\x80"},
      {"another", "\xff\xbf\xbf"},
      {"a two-byte form of NUL", "\xc0\x80"},
      {"a three-byte form of a slash", "\xe0\x80\xaf"},
      {"a four-byte form of a two-byte character", "\xf0\x80\x84\x85"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TitleFromExecutablePath("/R" + c.bytes + "ONDALIN.js"), "R" + c.bytes + "ondalin");
  }
}

}  // namespace
