#pragma once

#include <memory>

#include "platform/forms/Picture.h"

// The three pictures the game shows, owned by the main window.
struct Sprites {
  std::unique_ptr<platform::TPicture> Background;
  std::unique_ptr<platform::TPicture> Ball;
  std::unique_ptr<platform::TPicture> Paddle;
};
