#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/AccessKeys.h"
#include "platform/forms/ShortCut.h"

using namespace platform;

namespace {

using Captions = std::vector<std::string>;

TEST(AccessKeys, FirstFreeLetterOrDigitInMenuOrder) {
  const struct {
    Captions in;
    Captions out;
  } cases[] = {
      // "Stop" loses S to "Start" and takes t.
      {{"Start", "Stop", "-", "Wyjdź"}, {"&Start", "S&top", "-", "&Wyjdź"}},
      {{"Gra"}, {"&Gra"}},
      // Case does not matter when telling what is taken.
      {{"abc", "ABD"}, {"&abc", "A&BD"}},
      {{"1st", "12"}, {"&1st", "1&2"}},
      // Only A to Z and digits count; the rest is passed over.
      {{"źle ok"}, {"ź&le ok"}},
      {{"aa", "a"}, {"&aa", "a"}},
      // A caption's own "&" is shown, not taken for a mark.
      {{"R&B"}, {"&R&&B"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithAccessKeys(c.in), c.out) << c.in.front();
  }
}

// The ends of each range and the characters just outside them: a caption
// whose first character is taken only if it is a letter or digit.
TEST(AccessKeys, RangesEndAtAZaz09) {
  for (const char c : std::string("AZaz09@[`{/:")) {
    const bool key = std::isalnum(static_cast<unsigned char>(c)) != 0;
    const std::string caption = std::string(1, c) + "q";
    const std::string marked = key ? "&" + caption : caption.substr(0, 1) + "&q";
    EXPECT_EQ(WithAccessKeys({caption}), Captions{marked}) << "caption " << caption;
  }
}

TEST(AccessKeys, UpperAndLowerCaseAreOneKey) {
  const struct {
    Captions in;
    Captions out;
  } cases[] = {
      {{"z", "Z"}, {"&z", "Z"}},
      {{"Z", "z"}, {"&Z", "z"}},
      {{"a", "A"}, {"&a", "A"}},
      {{"A", "a"}, {"&A", "a"}},
      // "[" and "{" sit beside "Z" and "z" but take nothing from them.
      {{"[z", "{Z"}, {"[&z", "{Z"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithAccessKeys(c.in), c.out) << c.in.front() << " then " << c.in.back();
  }
}

TEST(ShortCuts, OnlyUpperCaseLettersAndDigitsAreKeys) {
  for (const char c : std::string("AZ09")) {
    EXPECT_EQ(DecodeShortCut(scCtrl | c), (ShortCutKeys{c, false, true, false})) << c;
    EXPECT_EQ(ShortCutToText(scCtrl | c), std::string("Ctrl+") + c);
  }
  // Lower-case letters are other keys' codes (the number pad's among them).
  for (const char c : std::string("@[/:az`{")) {
    EXPECT_EQ(DecodeShortCut(scCtrl | c), std::nullopt) << c;
    EXPECT_EQ(ShortCutToText(scCtrl | c), "") << c;
  }
}

TEST(ShortCuts, ValuesBecomeMenuTexts) {
  EXPECT_EQ(ShortCutToText(16467), "Ctrl+S");
  EXPECT_EQ(ShortCutToText(16474), "Ctrl+Z");
  EXPECT_EQ(ShortCutToText(16472), "Ctrl+X");
  EXPECT_EQ(ShortCutToText(scCtrl | scShift | 'S'), "Shift+Ctrl+S");
  EXPECT_EQ(ShortCutToText(scAlt | '7'), "Alt+7");
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(scCtrl | 0x70), "");  // a function key: not shown
}

}  // namespace
