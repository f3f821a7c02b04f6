#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Playfield.h"

namespace {

// A 100 x 80 field, a 10 x 10 ball and a 20 x 6 paddle: the paddle's top is
// at y 74, the lowest ball still in play has BallY 70.
constexpr Measures kField{{100, 80}, {10, 10}, {20, 6}};

Playfield State(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t paddleX = 0) {
  Playfield p;
  p.Ready = true;
  p.BallX = x;
  p.BallY = y;
  p.DX = dx;
  p.DY = dy;
  p.PaddleX = paddleX;
  return p;
}

struct StepCase {
  std::string name;
  Playfield before;
  StepOutcome outcome;
  Playfield after;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveBallStep : public testing::TestWithParam<StepCase> {};

TEST_P(MoveBallStep, GivesTheNextPositionAndDirection) {
  const StepCase& c = GetParam();
  Playfield p = c.before;
  EXPECT_EQ(MoveBall(p, kField), c.outcome);
  EXPECT_EQ(p.BallX, c.after.BallX);
  EXPECT_EQ(p.BallY, c.after.BallY);
  EXPECT_EQ(p.DX, c.after.DX);
  EXPECT_EQ(p.DY, c.after.DY);
  EXPECT_EQ(p.PaddleX, c.after.PaddleX);
  EXPECT_TRUE(p.Ready);
}

// Paddle far right (80..100) unless a case needs it under the ball.
INSTANTIATE_TEST_SUITE_P(
    Rules, MoveBallStep,
    testing::Values(
        StepCase{"FreeFlight", State(40, 30, 5, 5, 80), StepOutcome::Moved,
                 State(45, 35, 5, 5, 80)},
        StepCase{"LeftWallOvershotThenTurns", State(-2, 30, -5, 5, 80), StepOutcome::Moved,
                 State(3, 35, 5, 5, 80)},
        StepCase{"ExactlyAtLeftEdgeIsNotTurned", State(0, 30, -5, 5, 80), StepOutcome::Moved,
                 State(-5, 35, -5, 5, 80)},
        StepCase{"FromThreeMovingLeftOvershoots", State(3, 30, -5, 5, 80), StepOutcome::Moved,
                 State(-2, 35, -5, 5, 80)},
        StepCase{"RightWall", State(91, 30, 5, 5, 0), StepOutcome::Moved, State(86, 35, -5, 5, 0)},
        StepCase{"ExactlyAtRightEdgeIsNotTurned", State(90, 30, 5, 5, 0), StepOutcome::Moved,
                 State(95, 35, 5, 5, 0)},
        StepCase{"TopWall", State(40, -3, 5, -5, 80), StepOutcome::Moved, State(45, 2, 5, 5, 80)},
        StepCase{"TopEdgeItselfIsNotAWall", State(40, 0, 5, -5, 80), StepOutcome::Moved,
                 State(45, -5, 5, -5, 80)},
        StepCase{"CornerTurnsBothWays", State(-1, -1, -5, -5, 80), StepOutcome::Moved,
                 State(4, 4, 5, 5, 80)},
        // Ball bottom exactly on the field's bottom edge is still in play.
        StepCase{"BottomEdgeStillInPlay", State(40, 70, 5, 5, 80), StepOutcome::Moved,
                 State(45, 75, 5, 5, 80)},
        StepCase{"OnePastBottomEndsRun", State(40, 71, 5, 5, 80), StepOutcome::RunEnded,
                 State(45, 0, 5, 5, 80)},
        // A wall reversal made on the tick that ends the run is kept.
        StepCase{"WallTurnKeptWhenRunEnds", State(92, 75, 5, 5, 0), StepOutcome::RunEnded,
                 State(45, 0, -5, 5, 0)},
        // Ball lands at y 65: bottom 75 > paddle top 74.
        StepCase{"PaddleHit", State(40, 60, 5, 5, 45), StepOutcome::Moved,
                 State(45, 65, 5, -5, 45)},
        StepCase{"BallBottomOnPaddleTopIsNoHit", State(40, 59, 5, 5, 45), StepOutcome::Moved,
                 State(45, 64, 5, 5, 45)},
        // Lands at x 45..55: a paddle starting at 55 touches its right edge.
        StepCase{"TouchingOnTheRightCounts", State(40, 60, 5, 5, 55), StepOutcome::Moved,
                 State(45, 65, 5, -5, 55)},
        StepCase{"OnePixelRightOfBallMisses", State(40, 60, 5, 5, 56), StepOutcome::Moved,
                 State(45, 65, 5, 5, 56)},
        // Paddle 25..45 touches the ball's left edge at 45.
        StepCase{"TouchingOnTheLeftCounts", State(40, 60, 5, 5, 25), StepOutcome::Moved,
                 State(45, 65, 5, -5, 25)},
        StepCase{"OnePixelLeftOfBallMisses", State(40, 60, 5, 5, 24), StepOutcome::Moved,
                 State(45, 65, 5, 5, 24)},
        // The paddle test ignores the direction: a rising ball deep in the
        // paddle is turned back down.
        StepCase{"RisingBallDeepInPaddleTurnsDown", State(40, 70, 5, -5, 40), StepOutcome::Moved,
                 State(45, 65, 5, 5, 40)}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(MoveBall, BallDeepBesidePaddleAlternatesUntilOverlapEnds) {
  // Paddle moved under a falling ball: its first overlap is 6 pixels deep,
  // so it turns on every tick while it overlaps, then falls once it slides
  // off the paddle's right end.
  Playfield p = State(20, 65, 5, 5, 30);
  std::vector<int32_t> ys;
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(MoveBall(p, kField), StepOutcome::Moved);
    ys.push_back(p.BallY);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{70, 65, 70, 65, 70, 65}));
  EXPECT_EQ(p.BallX, 50);  // the last overlap: ball 50..60 touches paddle 30..50
  EXPECT_EQ(p.DY, 5);
  EXPECT_EQ(MoveBall(p, kField), StepOutcome::Moved);  // x 55: off the paddle
  EXPECT_EQ(p.DY, 5);
  EXPECT_EQ(MoveBall(p, kField), StepOutcome::Moved);  // y 75: past the line
  EXPECT_EQ(MoveBall(p, kField), StepOutcome::RunEnded);
}

TEST(MoveBall, DeepOverlapBelowLastLineEndsRunAfterOneTurn) {
  // First overlap at BallY 71 is already past the bottom line: the tick
  // after the turn ends the run instead of lifting the ball.
  Playfield p = State(20, 66, 5, 5, 30);
  EXPECT_EQ(MoveBall(p, kField), StepOutcome::Moved);
  EXPECT_EQ(p.DY, -5);
  EXPECT_EQ(MoveBall(p, kField), StepOutcome::RunEnded);
}

TEST(MoveBall, ThinPaddleCanBePassedThrough) {
  // A 2-pixel paddle: the ball jumps from above it to past the bottom in one
  // move; the paddle turns it but the run ends on the next tick anyway.
  const Measures thin{{100, 80}, {10, 10}, {20, 2}};
  Playfield p = State(40, 67, 5, 5, 40);
  EXPECT_EQ(MoveBall(p, thin), StepOutcome::Moved);
  EXPECT_EQ(p.BallY, 72);
  EXPECT_EQ(p.DY, -5);
  EXPECT_EQ(MoveBall(p, thin), StepOutcome::RunEnded);
  EXPECT_EQ(p.DY, -5);  // not reset: after Start the ball first rises
}

TEST(MoveBall, FieldNarrowerThanBallFlipsEveryTick) {
  const Measures narrow{{8, 80}, {10, 10}, {20, 6}};
  Playfield p = State(0, 10, 5, 5, 100);
  MoveBall(p, narrow);
  EXPECT_EQ(p.DX, -5);
  MoveBall(p, narrow);
  EXPECT_EQ(p.DX, 5);
}

TEST(MoveBall, ReadsFieldSizeAfresh) {
  // The same state is in play in a tall field and past the bottom of a
  // field that shrank.
  Playfield p = State(40, 60, 5, 5, 80);
  Playfield q = p;
  EXPECT_EQ(MoveBall(p, Measures{{100, 200}, {10, 10}, {20, 6}}), StepOutcome::Moved);
  EXPECT_EQ(MoveBall(q, Measures{{100, 60}, {10, 10}, {20, 6}}), StepOutcome::RunEnded);
}

TEST(MoveBall, EmptyPicturesAreZeroSized) {
  // With no ball or paddle image the rules still hold with zero sizes.
  const Measures empty{{100, 80}, {0, 0}, {0, 0}};
  Playfield p = State(50, 80, 5, 5, 55);
  EXPECT_EQ(MoveBall(p, empty), StepOutcome::Moved);  // y 80 == H - 0: in play
  EXPECT_EQ(p.BallY, 85);
  EXPECT_EQ(p.DY, -5);  // 85 > 80 and the zero-width paddle at 55 touches
  EXPECT_EQ(MoveBall(p, empty), StepOutcome::RunEnded);
  EXPECT_EQ(p.BallX, 50);
}

struct TrackCase {
  std::string name;
  int32_t fieldWidth;
  int32_t pointerX;
  int32_t paddleX;
};

void PrintTo(const TrackCase& c, std::ostream* os) {
  *os << c.name;
}

class PaddleTracking : public testing::TestWithParam<TrackCase> {};

TEST_P(PaddleTracking, PointerGivesLeftEdgeWithinField) {
  const TrackCase& c = GetParam();
  Playfield p = State(40, 30, 5, 5, 17);
  TrackPaddle(p, c.pointerX, Measures{{c.fieldWidth, 80}, {10, 10}, {20, 6}});
  EXPECT_EQ(p.PaddleX, c.paddleX);
  EXPECT_EQ(p.BallX, 40);
  EXPECT_EQ(p.BallY, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Clamps, PaddleTracking,
    testing::Values(TrackCase{"Inside", 100, 33, 33}, TrackCase{"LeftEdge", 100, 0, 0},
                    TrackCase{"LeftOfField", 100, -7, 0}, TrackCase{"RightLimit", 100, 80, 80},
                    TrackCase{"RightOfLimit", 100, 81, 80},
                    TrackCase{"FarRightSigned16", 100, 32767, 80},
                    TrackCase{"FarLeftSigned16", 100, -32768, 0},
                    // The right clamp comes last and wins.
                    TrackCase{"FieldNarrowerThanPaddle", 15, 3, -5},
                    TrackCase{"FieldNarrowerPointerLeft", 15, -9, -5}),
    [](const testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

TEST(Placement, CentresAndTruncatesTowardZero) {
  EXPECT_EQ(CentredX(100, 10), 45);
  EXPECT_EQ(CentredX(101, 10), 45);
  EXPECT_EQ(CentredX(5, 10), -2);  // -5 / 2 is -2, not -3
  EXPECT_EQ(CentredX(0, 0), 0);
}

TEST(Placement, ActivationSetsSpeedsThenPlaces) {
  Playfield p;
  SetInitialSpeeds(p);
  EXPECT_EQ(p.DX, 5);
  EXPECT_EQ(p.DY, 5);
  EXPECT_FALSE(p.Ready);  // the window says when its set-up is done
  PlaceAtStart(p, Measures{{583, 396}, {20, 20}, {90, 14}});
  EXPECT_EQ(p.BallX, 281);
  EXPECT_EQ(p.BallY, 0);
  EXPECT_EQ(p.PaddleX, 246);
}

TEST(Placement, StopResetKeepsDirection) {
  Playfield p = State(-3, 50, -5, -5, 2);
  PlaceAtStart(p, kField);
  EXPECT_EQ(p.BallX, 45);
  EXPECT_EQ(p.BallY, 0);
  EXPECT_EQ(p.PaddleX, 40);
  EXPECT_EQ(p.DX, -5);
  EXPECT_EQ(p.DY, -5);
}

}  // namespace
