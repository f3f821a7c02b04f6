#pragma once

#include <cstdint>

// The numbers of the game and the rules that change them. Sizes are never
// kept here: every rule takes the field and picture sizes of the moment, so
// a resized window or a different picture takes effect at the next test.

struct Extent {
  int32_t Width = 0;
  int32_t Height = 0;
};

// What the rules need to know of the world at the moment they run.
struct Measures {
  Extent Field;   // current client area
  Extent Ball;    // ball picture (0 x 0 when it holds none)
  Extent Paddle;  // paddle picture (0 x 0 when it holds none)
};

// The state of one game: whether it has been set up, the ball's speeds and
// position, and the paddle's left edge, all in client pixels.
struct Playfield {
  bool Ready = false;
  int32_t DX = 0;
  int32_t DY = 0;
  int32_t BallX = 0;
  int32_t BallY = 0;
  int32_t PaddleX = 0;
};

enum class StepOutcome { Moved, RunEnded };

constexpr int32_t BallStep = 5;

// Left edge that centres a picture of width w; integer division truncates
// toward zero, so a too-wide picture sits 1 pixel nearer 0.
constexpr int32_t CentredX(int32_t fieldWidth, int32_t width) {
  return (fieldWidth - width) / 2;
}

// First half of the activation set-up: the speeds. The window makes its
// off-screen buffer between this and PlaceAtStart.
void SetInitialSpeeds(Playfield& p);

// Ball at the top centre, paddle at the bottom centre. The second half of
// the activation set-up and the placement of the stop reset.
void PlaceAtStart(Playfield& p, const Measures& m);

// One timer tick. On RunEnded the ball is already back at the top centre
// and nothing else moved; the caller stops the timer and tells the player.
StepOutcome MoveBall(Playfield& p, const Measures& m);

// The pointer's client x gives the paddle's left edge, kept inside the field.
void TrackPaddle(Playfield& p, int32_t pointerX, const Measures& m);
