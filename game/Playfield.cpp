#include "Playfield.h"

void SetInitialSpeeds(Playfield& p) {
  p.DX = BallStep;
  p.DY = BallStep;
}

void PlaceAtStart(Playfield& p, const Measures& m) {
  p.BallX = CentredX(m.Field.Width, m.Ball.Width);
  p.BallY = 0;
  p.PaddleX = CentredX(m.Field.Width, m.Paddle.Width);
}

StepOutcome MoveBall(Playfield& p, const Measures& m) {
  const int32_t w = m.Field.Width;
  const int32_t h = m.Field.Height;

  // Walls are tested where the ball is now, so it overshoots by up to one
  // step before it turns.
  if (p.BallX < 0 || p.BallX > w - m.Ball.Width) {
    p.DX = -p.DX;
  }
  if (p.BallY < 0) {
    p.DY = -p.DY;
  }
  if (p.BallY > h - m.Ball.Height) {
    p.BallX = CentredX(w, m.Ball.Width);
    p.BallY = 0;
    return StepOutcome::RunEnded;
  }

  p.BallX += p.DX;
  p.BallY += p.DY;

  // The paddle is tested where the ball has just arrived, whatever its
  // direction: a ball deep in the paddle turns on every tick.
  const int32_t paddleTop = h - m.Paddle.Height;
  if (p.BallY + m.Ball.Height > paddleTop && p.BallX + m.Ball.Width >= p.PaddleX &&
      p.PaddleX + m.Paddle.Width >= p.BallX) {
    p.DY = -p.DY;
  }
  return StepOutcome::Moved;
}

void TrackPaddle(Playfield& p, int32_t pointerX, const Measures& m) {
  p.PaddleX = pointerX;
  if (p.PaddleX < 0) {
    p.PaddleX = 0;
  }
  // Tested after the left clamp, so a field narrower than the paddle ends
  // with the paddle's left edge off the field to the left.
  if (p.PaddleX > m.Field.Width - m.Paddle.Width) {
    p.PaddleX = m.Field.Width - m.Paddle.Width;
  }
}
