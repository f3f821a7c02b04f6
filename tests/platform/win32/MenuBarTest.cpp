#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Menu.h"
#include "platform/win32/MenuBar.h"

namespace {

using platform::TMainMenu;
using platform::TMenuItem;

std::wstring TextOf(HMENU menu, UINT position) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
  return text;
}

// The game's own menu, as its form describes it.
struct GameMenu {
  TMainMenu bar;
  TMenuItem gra{"Gra"};
  TMenuItem start{"Start", 16467};
  TMenuItem stop{"Stop", 16474};
  TMenuItem line{"-"};
  TMenuItem exit{"Wyjdź", 16472};
  GameMenu() {
    bar.Add(&gra);
    for (TMenuItem* item : {&start, &stop, &line, &exit}) {
      gra.Add(item);
    }
  }
};

TEST(Win32MenuBar, ShowsTheMenuWithAccessKeysAndShortcuts) {
  GameMenu game;
  platform::win32::MenuBar built(game.bar);
  HMENU bar = built.Release();
  ASSERT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(TextOf(bar, 0), L"&Gra");
  HMENU gra = GetSubMenu(bar, 0);
  ASSERT_NE(gra, nullptr);
  ASSERT_EQ(GetMenuItemCount(gra), 4);
  EXPECT_EQ(TextOf(gra, 0), L"&Start\tCtrl+S");
  EXPECT_EQ(TextOf(gra, 1), L"S&top\tCtrl+Z");
  EXPECT_EQ(GetMenuState(gra, 2, MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});
  EXPECT_EQ(TextOf(gra, 3), L"&Wyjdź\tCtrl+X");
  // Each command's id leads back to its item.
  EXPECT_EQ(built.Command(static_cast<WORD>(GetMenuItemID(gra, 0))), &game.start);
  EXPECT_EQ(built.Command(static_cast<WORD>(GetMenuItemID(gra, 3))), &game.exit);
  EXPECT_EQ(built.Command(0), nullptr);
  EXPECT_EQ(built.Command(999), nullptr);
  DestroyMenu(bar);
}

TEST(Win32MenuBar, AcceleratorsAreExactlyTheShortcutsOfTheCommands) {
  GameMenu game;
  game.exit.ShortCut = platform::scCtrl | platform::scShift | 'X';
  platform::win32::MenuBar built(game.bar);
  ASSERT_NE(built.Accelerators(), nullptr);
  std::vector<ACCEL> keys(
      static_cast<size_t>(CopyAcceleratorTableW(built.Accelerators(), nullptr, 0)));
  CopyAcceleratorTableW(built.Accelerators(), keys.data(), static_cast<int>(keys.size()));
  ASSERT_EQ(keys.size(), 3u);
  const struct {
    TMenuItem* item;
    BYTE flags;
    WORD key;
  } expected[] = {
      {&game.start, FVIRTKEY | FCONTROL, 'S'},
      {&game.stop, FVIRTKEY | FCONTROL, 'Z'},
      {&game.exit, FVIRTKEY | FCONTROL | FSHIFT, 'X'},
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    // The accelerator table may add flags of its own above these.
    EXPECT_EQ(keys[i].fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), expected[i].flags) << i;
    EXPECT_EQ(keys[i].key, expected[i].key) << i;
    EXPECT_EQ(built.Command(keys[i].cmd), expected[i].item) << i;
  }
}

TEST(Win32MenuBar, NoShortcutsNoAcceleratorTable) {
  TMainMenu bar;
  TMenuItem gra("Gra");
  TMenuItem start("Start");
  bar.Add(&gra);
  gra.Add(&start);
  platform::win32::MenuBar built(bar);
  EXPECT_EQ(built.Accelerators(), nullptr);
}

}  // namespace
