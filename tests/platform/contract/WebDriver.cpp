// The contract on the web backend with a page in memory: the player's
// doings are the events the page would queue, time passes when the program
// waits, and the screen is what the program put on the canvas.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/FormWindow.h"
#include "platform/web/WebWindowSystem.h"
#include "tests/platform/contract/WindowSystemContract.h"
#include "tests/platform/web/FakePage.h"
#include "tests/platform/web/PageJson.h"

using namespace platform;
using platform::web::PageEvent;

namespace {

class WebDriver : public ContractDriver {
 public:
  WebDriver() {
    page_.OnBoxOpened = [this](int32_t box) { open_.push_back({box, page_.Boxes.back()}); };
    page_.OnIdle = [this] { PassTime(); };
  }

  WindowSystem& Windows() override { return windows_; }

  void MovePointer(NativeWindow& window, int x, int y, bool leftHeld) override {
    page_.Push({PageEvent::MouseMoved, IdOf(window), x, y, leftHeld ? PageEvent::LeftButton : 0});
  }

  void ChooseCommand(NativeWindow& window, const std::string& caption) override {
    // The page shows a caption without its "&", and reports the entry's id.
    std::string shown;
    for (const char c : caption) {
      if (c != '&') {
        shown += c;
      }
    }
    const std::string command =
        JsonAt(page_.Windows.at(IdOf(window)).Menu,
               ".menus.flatMap(m => m.items).find(i => i.kind === 'command' && i.text.join('') "
               "=== '" +
                   shown + "').command");
    if (command == "undefined" || command.rfind("unparsable", 0) == 0) {
      throw std::logic_error("no command " + caption + " on the page's menu bar: " + command);
    }
    page_.Push({PageEvent::CommandChosen, IdOf(window), std::stoi(command)});
  }

  void AskToClose(NativeWindow& window) override {
    page_.Push({PageEvent::CloseRequested, IdOf(window)});
  }

  void AnswerNextBox(size_t button, std::function<bool()> ready) override {
    button_ = button;
    ready_ = std::move(ready);
  }

  // The page's dialogs stack by themselves (WebWindowSystem::ShowBox), and
  // the page in memory has no top layer to look at.
  std::string OwnerOfInnermostBox(NativeWindow& /*window*/) override { return ""; }

  TColor Shown(NativeWindow& window, int x, int y) override {
    const auto& puts = page_.Windows.at(IdOf(window)).Puts;
    for (auto put = puts.rbegin(); put != puts.rend(); ++put) {
      if (x >= put->X && x < put->X + put->Width && y >= put->Y && y < put->Y + put->Height) {
        const size_t at = (static_cast<size_t>(y - put->Y) * put->Width + (x - put->X)) * 4;
        return TColor{put->Rgba[at]} << 16 | TColor{put->Rgba[at + 1]} << 8 | put->Rgba[at + 2];
      }
    }
    return 0xFFFFFFFF;  // nothing put there
  }

 private:
  static int32_t IdOf(NativeWindow& window) { return dynamic_cast<web::FormWindow&>(window).Id(); }

  // The program waits: the player answers an open box once it is time,
  // else the timeouts run out, the soonest first.
  void PassTime() {
    if (!open_.empty() && ready_ && ready_()) {
      const auto [box, json] = open_.back();
      open_.pop_back();
      const std::string answer = JsonAt(json, ".buttons[" + std::to_string(button_) + "].answer");
      ready_ = nullptr;
      page_.Push({PageEvent::BoxAnswered, box, std::stoi(answer)});
      return;
    }
    int32_t soonest = 0;
    int32_t wait = 0;
    for (const auto& [alarm, pending] : page_.Alarms) {
      if (soonest == 0 || pending.Milliseconds < wait) {
        soonest = alarm;
        wait = pending.Milliseconds;
      }
    }
    if (soonest != 0) {
      page_.RunOut(soonest);
    }
  }

  FakePage page_;
  web::WebWindowSystem windows_{page_};
  // The boxes open on the page, innermost last: the id and the JSON of each.
  std::vector<std::pair<int32_t, std::string>> open_;
  size_t button_ = 0;
  std::function<bool()> ready_;
};

}  // namespace

std::unique_ptr<ContractDriver> MakeContractDriver() {
  return std::make_unique<WebDriver>();
}
