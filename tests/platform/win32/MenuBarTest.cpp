#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/forms/Menu.h"
#include "platform/win32/MenuBar.h"
#include "tests/support/GameMenu.h"

namespace {

using platform::BuildMenu;
using platform::BuiltMenu;
using platform::TMainMenu;
using platform::TMenuItem;

std::wstring TextOf(HMENU menu, UINT position) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
  return text;
}

// The item a menu id of the bar leads back to, through the request.
TMenuItem* ItemOf(const BuiltMenu& menu, UINT id) {
  return menu.Command(static_cast<int>(id));
}

TEST(Win32MenuBar, ShowsTheMenuWithAccessKeysAndShortcuts) {
  GameMenu game;
  const BuiltMenu menu = BuildMenu(game.bar);
  platform::win32::MenuBar built(menu.Request);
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
  EXPECT_EQ(ItemOf(menu, GetMenuItemID(gra, 0)), &game.start);
  EXPECT_EQ(ItemOf(menu, GetMenuItemID(gra, 3)), &game.exit);
  DestroyMenu(bar);
}

TEST(Win32MenuBar, AcceleratorsAreExactlyTheShortcutsOfTheCommands) {
  GameMenu game;
  game.exit.ShortCut = platform::scCtrl | platform::scShift | 'X';
  const BuiltMenu menu = BuildMenu(game.bar);
  platform::win32::MenuBar built(menu.Request);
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
    EXPECT_EQ(ItemOf(menu, keys[i].cmd), expected[i].item) << i;
  }
}

TEST(Win32MenuBar, NoShortcutsNoAcceleratorTable) {
  TMainMenu bar;
  TMenuItem gra("Gra");
  TMenuItem start("Start");
  bar.Add(&gra);
  gra.Add(&start);
  platform::win32::MenuBar built(BuildMenu(bar).Request);
  EXPECT_EQ(built.Accelerators(), nullptr);
}

// A menu's ids are 16 bits: a request whose id does not fit is refused
// rather than shown with a command that would report another id.
TEST(Win32MenuBar, CommandIdsPastSixteenBitsAreRefused) {
  for (const int id : {0, 65536, -1}) {
    platform::MenuRequest request;
    platform::MenuEntry menu;
    menu.Kind = platform::MenuEntryKind::Submenu;
    menu.Caption = "&Gra";
    platform::MenuEntry command;
    command.Caption = "&Start";
    command.Command = id;
    menu.Items.push_back(command);
    request.Menus.push_back(menu);
    EXPECT_THROW(platform::win32::MenuBar built(request), platform::Exception) << id;
  }
}

}  // namespace
