#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

// Predicts, from what screenshots show, where the ball will come down, so
// the test can hold the paddle there. The ball runs on 45-degree lines and
// turns at the walls; between two shots the test cannot see the ticks, but
// the landing point of a flight does not depend on when it is looked at.
class BallTracker {
 public:
  BallTracker(QSize ball, int paddleHeight) : ball_(ball), paddleHeight_(paddleHeight) {}

  // A new sighting of the ball's top-left corner in a field of `field`.
  void Observe(QPoint ball, QSize field);
  void Forget() { last_.reset(), previous_.reset(); }

  // The ball's left edge where it next meets the paddle's top; nothing until
  // two sightings give a clean direction.
  std::optional<int> LandingX() const;
  // Whether the last two sightings show the ball moving down.
  std::optional<bool> Falling() const;

 private:
  std::optional<QPoint> Direction() const;

  QSize ball_;
  int paddleHeight_;
  QSize field_;
  std::optional<QPoint> previous_, last_;
};
