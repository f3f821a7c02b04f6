#include "tests/e2e/BallTracker.h"

#include <cstdlib>

void BallTracker::Observe(QPoint ball, QSize field) {
  if (field != field_) {
    Forget();
    field_ = field;
  }
  previous_ = last_;
  last_ = ball;
}

std::optional<QPoint> BallTracker::Direction() const {
  if (!previous_ || !last_) {
    return std::nullopt;
  }
  const QPoint moved = *last_ - *previous_;
  // Equal steps on both axes: no wall was hit between the shots, so the
  // signs are the ball's direction now.
  if (moved.x() == 0 || std::abs(moved.x()) != std::abs(moved.y())) {
    return std::nullopt;
  }
  return QPoint(moved.x() > 0 ? 1 : -1, moved.y() > 0 ? 1 : -1);
}

std::optional<bool> BallTracker::Falling() const {
  const std::optional<QPoint> d = Direction();
  if (!d) {
    return std::nullopt;
  }
  return d->y() > 0;
}

std::optional<int> BallTracker::LandingX() const {
  const std::optional<QPoint> d = Direction();
  const int span = field_.width() - ball_.width();
  if (!d || span <= 0) {
    return std::nullopt;
  }
  const int landingY = field_.height() - paddleHeight_ - ball_.height();
  // A rising ball goes up to the top and all the way down again.
  const int drop = d->y() > 0 ? landingY - last_->y() : last_->y() + landingY;
  // Unfold the bounces between the side walls: a triangle wave over [0, span].
  const int period = 2 * span;
  int x = (last_->x() + d->x() * drop) % period;
  if (x < 0) {
    x += period;
  }
  return x <= span ? x : period - x;
}
