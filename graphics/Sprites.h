#pragma once

#include <memory>

#include "platform/Graphics.h"

// The three pictures the game shows, owned by the main window.
struct Sprites {
  std::unique_ptr<TPicture> Background;
  std::unique_ptr<TPicture> Ball;
  std::unique_ptr<TPicture> Paddle;
};
