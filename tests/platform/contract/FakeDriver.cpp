// The contract on the window system in memory: its loop moves the clock on
// and exposes what was shown, as a real window system would.
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/platform/contract/WindowSystemContract.h"
#include "tests/support/FakeWindowSystem.h"

using namespace platform;

namespace {

// Drives the window system in memory by calling a window's events directly, so an input has
// reached the form before the driver's method returns. Time stands still except where code here
// advances it: a pass of the loop body, or an open box waiting for its condition. Alarms ring from
// those advances.
class FakeDriver : public ContractDriver {
 public:
  FakeDriver() {
    windows_.LoopBody = [this] {
      windows_.Advance(1'000'000);
      for (FakeWindowSystem::Window* window : windows_.Windows()) {
        // Skipping windows already exposed keeps later passes from adding paints, which the
        // contract counts.
        if (window->Visible && !window->Exposed) {
          window->Expose();
        }
      }
    };
  }

  WindowSystem& Windows() override { return windows_; }

  void MovePointer(NativeWindow& window, int x, int y, bool leftHeld) override {
    Fake(window).Events.MouseMoved(leftHeld ? TShiftState{ssLeft} : 0, x, y);
  }

  void ChooseCommand(NativeWindow& window, const std::string& caption) override {
    const FakeWindowSystem::Window& fake = Fake(window);
    const std::optional<int> command = fake.CommandCaptioned(caption);
    if (!command) {
      throw std::logic_error("no command " + caption + " on the menu bar");
    }
    fake.Events.CommandChosen(*command);
  }

  void AskToClose(NativeWindow& window) override { Fake(window).Events.CloseRequested(); }

  void AnswerNextBox(size_t button, std::function<bool()> ready) override {
    windows_.AnswerBox = [this, button, ready](const BoxRequest& box) {
      // A minute of the clock at most: the alarms ring meanwhile.
      for (int ms = 0; ms < 60'000 && !ready(); ++ms) {
        // ready is asked before each step, so a condition that already holds costs no time. 60'000
        // steps of 1'000'000 make the minute, so the clock counts nanoseconds.
        windows_.Advance(1'000'000);
      }
      // The answer is given even when the minute ran out; a button index past the end throws.
      return box.Buttons.at(button).Answer;
    };
  }

  // The window system in memory shows a box as its request says.
  std::string OwnerOfInnermostBox(NativeWindow& window) override {
    if (windows_.Boxes.empty()) {
      return "no box";
    }
    const BoxRequest& box = windows_.Boxes.back();
    switch (box.Owner) {
      case BoxOwner::Window:
        return box.OwnerWindow == &window ? "window" : "another window";
      case BoxOwner::OpenBox:
        return "the box under it";
      case BoxOwner::None:
        break;
    }
    return "nothing";
  }

  TColor Shown(NativeWindow& window, int x, int y) override {
    const PixelBitmap& screen = Fake(window).Screen;
    // Colours use 24 bits, so 0xFFFFFFFF equals no painted pixel. On a screen 240 wide, x = 239 is
    // the last column read.
    return x >= 0 && y >= 0 && x < screen.Width() && y < screen.Height() ? screen.Pixel(x, y)
                                                                         : 0xFFFFFFFF;
  }

 private:
  static FakeWindowSystem::Window& Fake(NativeWindow& window) {
    return dynamic_cast<FakeWindowSystem::Window&>(window);
  }

  FakeWindowSystem windows_;
};

}  // namespace

std::unique_ptr<ContractDriver> MakeContractDriver() {
  return std::make_unique<FakeDriver>();
}
