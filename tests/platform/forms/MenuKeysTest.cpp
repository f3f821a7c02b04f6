#include <gtest/gtest.h>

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
