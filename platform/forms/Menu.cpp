#include "platform/forms/Menu.h"

#include "platform/forms/Guarded.h"

namespace platform {

void TMenuItem::Click() {
  if (OnClick) {
    Guarded([this] { OnClick(this); });
  }
}

}  // namespace platform
