#include "platform/forms/BoxOwner.h"

#include "platform/forms/WindowSystem.h"

namespace platform {

namespace {

// The boxes shown through ShowOwnedBox that have not answered yet. One
// thread runs the loop and its nested loops, so a plain count does.
int openBoxes = 0;

// Counts a box as open for as long as it is shown, however the call ends.
class OpenBox {
 public:
  OpenBox() { ++openBoxes; }
  ~OpenBox() { --openBoxes; }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
};

}  // namespace

int ShowOwnedBox(BoxRequest box, const TForm* mainForm) {
  box.OwnerWindow = nullptr;
  if (openBoxes > 0) {
    box.Owner = BoxOwner::OpenBox;
  } else if (mainForm != nullptr && mainForm->Showing()) {
    box.Owner = BoxOwner::Window;
    box.OwnerWindow = mainForm->Window();
  } else {
    box.Owner = BoxOwner::None;
  }
  const OpenBox open;
  return Windowing().ShowBox(box);
}

}  // namespace platform
