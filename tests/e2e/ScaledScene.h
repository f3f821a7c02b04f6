#pragma once

#include <QSize>
#include <functional>
#include <string>

#include "tests/e2e/RunningGame.h"
#include "tests/e2e/Scene.h"

// What a screen scaled by a whole factor must show of the game, on the Qt
// and the Windows build alike: the window scaled as a whole, and the
// pointer read in the game's own pixels.

// The client area in game pixels. A client area that holds no whole number
// of scale x scale blocks fails the calling test.
QSize GameField(RunningGame& game, int scale);

// Starts play and points at 200 game pixels across the bottom of `field`
// (in game pixels). Empty once `look` sees the paddle drawn from there, as
// scale x scale blocks; otherwise what was wrong. A game that took screen
// pixels for its own would put the paddle at 400 with a factor of 2.
std::string PaddleFollowMismatch(RunningGame& game, const SamplePictures& pictures, QSize field,
                                 int scale, const std::function<SceneView()>& look);
