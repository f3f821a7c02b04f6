#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/GameMenu.h"

using namespace platform;

namespace {

// An entry flattened for comparison: nesting shows as depth.
struct Line {
  int depth;
  MenuEntryKind kind;
  std::string caption;
  int command;
  std::string keysText;
  std::optional<ShortCutKeys> keys;
  friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& l, std::ostream* os) {
  *os << l.depth << " " << static_cast<int>(l.kind) << " \"" << l.caption << "\" #" << l.command
      << " " << l.keysText;
}

void Flatten(const std::vector<MenuEntry>& entries, int depth, std::vector<Line>& out) {
  for (const MenuEntry& e : entries) {
    out.push_back({depth, e.Kind, e.Caption, e.Command, e.KeysText, e.Keys});
    Flatten(e.Items, depth + 1, out);
  }
}

std::vector<Line> Lines(const MenuRequest& request) {
  std::vector<Line> out;
  Flatten(request.Menus, 0, out);
  return out;
}

constexpr auto Command = MenuEntryKind::Command;
constexpr auto Separator = MenuEntryKind::Separator;
constexpr auto Submenu = MenuEntryKind::Submenu;
const ShortCutKeys CtrlS{'S', false, true, false};
const ShortCutKeys CtrlZ{'Z', false, true, false};
const ShortCutKeys CtrlX{'X', false, true, false};

TEST(MenuRequest, TheGamesMenuComesMarkedDecodedAndNumbered) {
  GameMenu game;
  const BuiltMenu built = BuildMenu(game.bar);
  EXPECT_EQ(Lines(built.Request), (std::vector<Line>{
                                      {0, Submenu, "&Gra", 0, "", std::nullopt},
                                      {1, Command, "&Start", 1, "Ctrl+S", CtrlS},
                                      {1, Command, "S&top", 2, "Ctrl+Z", CtrlZ},
                                      {1, Separator, "", 0, "", std::nullopt},
                                      {1, Command, "&Wyjdź", 3, "Ctrl+X", CtrlX},
                                  }));
  EXPECT_EQ(built.Command(1), &game.start);
  EXPECT_EQ(built.Command(2), &game.stop);
  EXPECT_EQ(built.Command(3), &game.exit);
  for (int id : {0, -1, 4}) {
    EXPECT_EQ(built.Command(id), nullptr) << id;
  }
}

// Ids run on across menus and into submenus, in menu order; access keys
// are given per menu, so a submenu's "Start" takes S again.
TEST(MenuRequest, SubmenusAndSecondMenusKeepNumberingAndMarkTheirOwnKeys) {
  TMainMenu bar;
  TMenuItem file("Plik"), game("Gra"), open("Otwórz", scCtrl | 'O'), more("Więcej"), start("Start"),
      side("Strona", scCtrl | 0x70), quit("Koniec", scAlt | scShift | '4');
  bar.Add(&file);
  bar.Add(&game);
  file.Add(&open);
  file.Add(&more);
  more.Add(&start);
  more.Add(&side);
  game.Add(&quit);
  const BuiltMenu built = BuildMenu(bar);
  EXPECT_EQ(Lines(built.Request),
            (std::vector<Line>{
                {0, Submenu, "&Plik", 0, "", std::nullopt},
                {1, Command, "&Otwórz", 1, "Ctrl+O", ShortCutKeys{'O', false, true, false}},
                {1, Submenu, "&Więcej", 0, "", std::nullopt},
                {2, Command, "&Start", 2, "", std::nullopt},
                // A function key: neither shown nor acting.
                {2, Command, "S&trona", 3, "", std::nullopt},
                {0, Submenu, "&Gra", 0, "", std::nullopt},
                {1, Command, "&Koniec", 4, "Shift+Alt+4", ShortCutKeys{'4', true, false, true}},
            }));
  EXPECT_EQ(built.Command(3), &side);
  EXPECT_EQ(built.Command(4), &quit);
}

class MenuOnAForm : public testing::Test {
 protected:
  FakeWindowSystem windows;
  TApplication app{"Rondalin"};
  TForm* form = nullptr;
  GameMenu game;
  std::vector<std::string> clicks;

  void SetUp() override {
    app.CreateForm(form);
    for (TMenuItem* item : {&game.start, &game.stop, &game.exit}) {
      item->OnClick = [this, item](TObject* sender) {
        EXPECT_EQ(sender, item);
        clicks.push_back(item->Caption);
      };
    }
    form->SetMenu(&game.bar);
  }

  FakeWindowSystem::Window& Native() {
    return *static_cast<FakeWindowSystem::Window*>(form->Window());
  }
};

TEST_F(MenuOnAForm, TheWindowGetsTheRequestAndChosenIdsRunTheirItems) {
  ASSERT_NE(Native().Menu, nullptr);
  EXPECT_EQ(Lines(*Native().Menu), Lines(BuildMenu(game.bar).Request));
  for (int id : {3, 1, 0, 4, -2, 2}) {
    Native().Events.CommandChosen(id);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Wyjdź", "Start", "Stop"}));
  EXPECT_TRUE(windows.Boxes.empty());
}

TEST_F(MenuOnAForm, WhatACommandThrowsIsShownAndTheNextCommandRuns) {
  game.stop.OnClick = [](TObject*) { throw Exception("Nie teraz"); };
  Native().Events.CommandChosen(2);
  Native().Events.CommandChosen(1);
  ASSERT_EQ(windows.Boxes.size(), 1u);
  EXPECT_EQ(windows.Boxes[0].Kind, BoxKind::Exception);
  EXPECT_EQ(windows.Boxes[0].Text, "Nie teraz.");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));
}

TEST_F(MenuOnAForm, ARemovedMenuLeavesNoCommands) {
  form->SetMenu(nullptr);
  EXPECT_EQ(Native().Menu, nullptr);
  Native().Events.CommandChosen(1);
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
