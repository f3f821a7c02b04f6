#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Types.h"
#include "platform/forms/WindowSystem.h"

// What the contract of WindowSystem.h needs of one backend beyond the
// interface itself: how its window system is made, and how a test plays the
// user and the screen on it. The tests of the contract
// (WindowSystemContract.cpp) are the same for every backend; each backend's
// test program links them with a driver of its own.
class ContractDriver {
 public:
  virtual ~ContractDriver() = default;

  virtual platform::WindowSystem& Windows() = 0;

  // The pointer moves to client x, y of window, the left button held or
  // not, as the window system reports a move.
  virtual void MovePointer(platform::NativeWindow& window, int x, int y, bool leftHeld) = 0;
  // The user chooses the command entry of window's menu bar that has this
  // caption, as it is chosen on that window system.
  virtual void ChooseCommand(platform::NativeWindow& window, const std::string& caption) = 0;
  // The user asks the window system to close window, as its title bar's
  // close button does.
  virtual void AskToClose(platform::NativeWindow& window) = 0;
  // The next box shown is answered by pressing its button at index, once
  // ready() holds; until then the box stays open.
  virtual void AnswerNextBox(size_t button, std::function<bool()> ready) = 0;
  // What the innermost box open now belongs to, as the window system shows
  // it: "window" (the window given), "the box under it" (the box opened
  // before it, taking no input meanwhile), "nothing", or else what it is.
  // Empty when the window system gives no way to tell.
  virtual std::string OwnerOfInnermostBox(platform::NativeWindow& window) = 0;
  // The pixel at client x, y as window shows it now, 0x00RRGGBB.
  virtual platform::TColor Shown(platform::NativeWindow& window, int x, int y) = 0;
};

// Made by each backend's driver.
std::unique_ptr<ContractDriver> MakeContractDriver();
