#pragma once

#include "platform/forms/Menu.h"

// The game's own menu, as its form describes it: one menu "Gra" with
// Start, Stop, a line and "Wyjdź", and their shortcuts.
struct GameMenu {
  platform::TMainMenu bar;
  platform::TMenuItem gra{"Gra"};
  platform::TMenuItem start{"Start", 16467};
  platform::TMenuItem stop{"Stop", 16474};
  platform::TMenuItem line{"-"};
  platform::TMenuItem exit{"Wyjdź", 16472};
  GameMenu() {
    bar.Add(&gra);
    for (platform::TMenuItem* item : {&start, &stop, &line, &exit}) {
      gra.Add(item);
    }
  }
};
