// What the program hands the page to show, read as the page reads it:
// menus and boxes as JSON, captions with their access keys split out.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Exception.h"
#include "platform/forms/Boxes.h"
#include "platform/forms/Menu.h"
#include "platform/web/BoxDialog.h"
#include "platform/web/Json.h"
#include "platform/web/MenuBar.h"
#include "tests/platform/web/PageJson.h"
#include "tests/support/GameMenu.h"

using namespace platform;
using platform::web::BoxDialogJson;
using platform::web::JsonString;
using platform::web::MenuBarJson;
using platform::web::SplitAccessKey;

namespace {

TEST(PageJson, TextsReachThePageLetterForLetter) {
  const std::string texts[] = {
      "Czy na pewno chcesz zatrzymać grę?",
      "quote \" backslash \\ slash /",
      "lines\nand\ttabs\r",
      std::string("control \x01 and \x1f, nul \0 inside", 29),
      "Żółw 🐢",
      "",
  };
  for (const std::string& text : texts) {
    // Through the page's parser back to the very same bytes.
    EXPECT_EQ(TextAt(JsonString(text), ""), text) << JsonString(text);
  }
}

TEST(PageJson, AccessKeysAreSplitOutOfCaptions) {
  const struct {
    std::string caption, before, key, after;
  } cases[] = {
      {"&Gra", "", "G", "ra"},
      {"S&top", "S", "t", "op"},
      {"&Wyjdź", "", "W", "yjdź"},
      // The marked character is a whole UTF-8 sequence.
      {"Wyjd&ź", "Wyjd", "ź", ""},
      {"Tom && Jerry", "Tom & Jerry", "", ""},
      {"&&&Ok", "&", "O", "k"},
      {"Plain", "Plain", "", ""},
      // A second mark and one at the very end show no key.
      {"&Ab&c", "", "A", "bc"},
      {"End&", "End", "", ""},
  };
  for (const auto& c : cases) {
    const auto split = SplitAccessKey(c.caption);
    EXPECT_EQ(split.Before, c.before) << c.caption;
    EXPECT_EQ(split.Key, c.key) << c.caption;
    EXPECT_EQ(split.After, c.after) << c.caption;
  }
}

TEST(PageMenuBar, TheGameMenuWithItsAccessKeysAndExactShortcuts) {
  GameMenu game;
  const BuiltMenu built = BuildMenu(game.bar);
  const std::string json = MenuBarJson(built.Request);
  EXPECT_EQ(JsonAt(json, ".menus.length"), "1");
  EXPECT_EQ(JsonAt(json, ".menus[0].text"), R"(["","G","ra"])");
  EXPECT_EQ(JsonAt(json, ".menus[0].items.map(i => i.kind)"),
            R"(["command","command","separator","command"])");
  EXPECT_EQ(JsonAt(json, ".menus[0].items.map(i => i.text)"),
            R"([["","S","tart"],["S","t","op"],null,["","W","yjdź"]])");
  EXPECT_EQ(JsonAt(json, ".menus[0].items.map(i => i.keysText)"),
            R"(["Ctrl+S","Ctrl+Z",null,"Ctrl+X"])");
  EXPECT_EQ(JsonAt(json, ".menus[0].items[0].keys"),
            R"({"key":"S","ctrl":true,"shift":false,"alt":false})");
  // Each command's id leads back to its item.
  const auto command = [&](int at) {
    return std::stoi(JsonAt(json, ".menus[0].items[" + std::to_string(at) + "].command"));
  };
  EXPECT_EQ(built.Command(command(0)), &game.start);
  EXPECT_EQ(built.Command(command(1)), &game.stop);
  EXPECT_EQ(built.Command(command(3)), &game.exit);
}

TEST(PageMenuBar, ShortcutModifiersAndSubmenusComeThrough) {
  GameMenu game;
  game.exit.ShortCut = scCtrl | scShift | scAlt | 'X';
  game.start.ShortCut = 0;
  TMenuItem more{"Więcej"};
  TMenuItem inner{"Wewnątrz", scCtrl | '1'};
  more.Add(&inner);
  game.gra.Add(&more);
  const BuiltMenu built = BuildMenu(game.bar);
  const std::string json = MenuBarJson(built.Request);
  EXPECT_EQ(JsonAt(json, ".menus[0].items[3].keys"),
            R"({"key":"X","ctrl":true,"shift":true,"alt":true})");
  EXPECT_EQ(JsonAt(json, ".menus[0].items[0].keys"), "null");
  EXPECT_EQ(JsonAt(json, ".menus[0].items[4].kind"), R"("submenu")");
  EXPECT_EQ(JsonAt(json, ".menus[0].items[4].items[0].keys.key"), R"("1")");
  EXPECT_EQ(built.Command(std::stoi(JsonAt(json, ".menus[0].items[4].items[0].command"))), &inner);
}

TEST(PageMenuBar, RefusesACommandWithoutAnId) {
  MenuRequest request;
  MenuEntry menu;
  menu.Kind = MenuEntryKind::Submenu;
  menu.Caption = "&Gra";
  MenuEntry command;
  command.Caption = "&Start";
  command.Command = 0;
  menu.Items.push_back(command);
  request.Menus.push_back(menu);
  EXPECT_THROW(MenuBarJson(request), Exception);
}

TEST(PageBoxDialog, TheQuestionAsThePageShowsIt) {
  const std::string json = BoxDialogJson(
      QuestionBoxRequest("Czy na pewno chcesz wyjść z programu?", mtConfirmation, {mbYes, mbNo}));
  EXPECT_EQ(JsonAt(json, ".kind"), R"("question")");
  EXPECT_EQ(JsonAt(json, ".caption"), R"("Confirm")");
  EXPECT_EQ(JsonAt(json, ".icon"), R"("question")");
  EXPECT_EQ(JsonAt(json, ".text"), R"("Czy na pewno chcesz wyjść z programu?")");
  EXPECT_EQ(JsonAt(json, ".buttons"), R"([{"text":["","Y","es"],"answer":6,"key":"Y"},)"
                                      R"({"text":["","N","o"],"answer":7,"key":"N"}])");
  EXPECT_EQ(JsonAt(json, ".escape"), "7");
  EXPECT_EQ(JsonAt(json, ".close"), "2");
}

TEST(PageBoxDialog, MessagesAndExceptionsWithTheirOwnCaptionsAndIcons) {
  const struct {
    BoxRequest box;
    const char* kind = "";
    const char* icon = "";
    const char* caption = "";
    const char* text = "";
  } cases[] = {
      {MessageBoxRequest("Rondalin", "Koniec gry!"), "message", "none", "Rondalin", "Koniec gry!"},
      {ExceptionBoxRequest("Rondalin", "Cannot \"draw\"\nhere"), "exception", "stop", "Rondalin",
       "Cannot \\\"draw\\\"\\nhere."},
  };
  for (const auto& c : cases) {
    const std::string json = BoxDialogJson(c.box);
    SCOPED_TRACE(json);
    EXPECT_EQ(JsonAt(json, ".kind"), "\"" + std::string(c.kind) + "\"");
    EXPECT_EQ(JsonAt(json, ".icon"), "\"" + std::string(c.icon) + "\"");
    EXPECT_EQ(JsonAt(json, ".caption"), "\"" + std::string(c.caption) + "\"");
    EXPECT_EQ(JsonAt(json, ".text"), "\"" + std::string(c.text) + "\"");
    EXPECT_EQ(JsonAt(json, ".buttons"), R"([{"text":["OK","",""],"answer":1,"key":""}])");
    EXPECT_EQ(JsonAt(json, ".escape"), "1");
  }
}

}  // namespace
