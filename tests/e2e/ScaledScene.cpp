/*
 * Checks a scaled window from outside: the client area is divided by the scale to get game pixels,
 * and the paddle's expected left edge and width are multiplied by it.
 */
#include "tests/e2e/ScaledScene.h"

#include <gtest/gtest.h>

#include "tests/e2e/Poll.h"

QSize GameField(RunningGame& game, int scale) {
  const QSize onScreen = game.Client().size();
  EXPECT_EQ(onScreen.width() % scale, 0);
  EXPECT_EQ(onScreen.height() % scale, 0);
  // A failed EXPECT_EQ does not return, so the caller still gets this quotient, rounded.
  return onScreen / scale;
}

std::string PaddleFollowMismatch(RunningGame& game, const SamplePictures& pictures, QSize field,
                                 int scale, const std::function<SceneView()>& look) {
  const int paddleLeft = 200;
  if (paddleLeft + pictures.paddle.width() > field.width()) {
    return "a field " + std::to_string(field.width()) + " game pixels wide has no room for it";
  }
  game.KeysToMain({"ctrl+s"});
  game.PointAt(QPoint(paddleLeft * scale, field.height()));
  const bool seen = PollUntil(Patience::kShort, [&] {
    const SceneView scene = look();
    // At scale 2 the left edge must be at 400.
    return scene.paddle && scene.paddle->left() == paddleLeft * scale &&
           scene.paddle->width() == pictures.paddle.width() * scale;
  });
  return seen ? "" : "paddle never drawn with its left edge at 200 game pixels";
}
