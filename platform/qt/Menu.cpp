#include "platform/qt/Menu.h"

#include "platform/qt/Application.h"

void TMenuItem::Click() {
  if (OnClick) {
    Guarded([this] { OnClick(this); });
  }
}
