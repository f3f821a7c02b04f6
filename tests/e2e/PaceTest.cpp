// The game's pace as a player sees it: after Ctrl+S the ball moves 5 pixels
// a tick on each axis at 64 ticks a second, whatever rate the window
// system's own timer has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameTest.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kStep = 5;

struct Place {
  QPoint ball;  // top-left corner after the tick
  int catches;  // paddle catches before the tick
};

// Where the game's rules put the ball after each tick of a run started at
// the top centre in which the paddle catches every landing. Sideways the
// path is exact whatever the paddle does; up and down it is exact as long
// as each catch comes at the first touch.
std::vector<Place> Flight(QSize field, QSize ball, int paddleHeight, int ticks) {
  std::vector<Place> places;
  QPoint at((field.width() - ball.width()) / 2, 0);
  QPoint step(kStep, kStep);
  int catches = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    if (at.x() < 0 || at.x() > field.width() - ball.width()) {
      step.rx() = -step.x();
    }
    if (at.y() < 0) {
      step.ry() = -step.y();
    }
    at += step;
    places.push_back({at, catches});
    if (at.y() + ball.height() > field.height() - paddleHeight) {
      step.ry() = -step.y();
      ++catches;
    }
  }
  return places;
}

// The ball's left edge at each catch of that run, in order.
std::vector<int> LandingsX(const std::vector<Place>& flight) {
  std::vector<int> landings;
  for (size_t t = 0; t + 1 < flight.size(); ++t) {
    if (flight[t + 1].catches > flight[t].catches) {
      landings.push_back(flight[t].ball.x());
    }
  }
  return landings;
}

// Counts the paddle's catches from sightings of the ball: a fall that turns
// into a rise low in the field.
class CatchCounter {
 public:
  explicit CatchCounter(int fieldHeight) : fieldHeight_(fieldHeight) {}

  void Observe(int top) {
    if (seen_) {
      if (falling_ && top < last_ - 2 * kStep && last_ > fieldHeight_ / 2) {
        falling_ = false;
        ++catches_;
      } else if (!falling_ && top > last_ + 2 * kStep) {
        falling_ = true;
      }
    }
    seen_ = true;
    last_ = top;
  }
  int Catches() const { return catches_; }

 private:
  int fieldHeight_;
  bool seen_ = false;
  int last_ = 0;
  bool falling_ = true;
  int catches_ = 0;
};

// The tick after which the ball stands where it was seen: among the ticks
// between the catches counted so far and the next, the one whose place
// matches exactly sideways and comes nearest up and down (a catch that came
// late shifts the height a little; the two passes of one round trip are far
// apart). Nothing when no tick fits.
std::optional<int> TickOf(const std::vector<Place>& flight, QPoint seen, int catches) {
  std::optional<int> best;
  int bestMiss = INT32_MAX;
  for (size_t t = 0; t < flight.size(); ++t) {
    const Place& p = flight[t];
    if (p.ball.x() != seen.x() || p.catches != catches) {
      continue;
    }
    const int miss = std::abs(p.ball.y() - seen.y());
    if (miss < bestMiss) {
      bestMiss = miss;
      best = static_cast<int>(t) + 1;
    }
  }
  return best;
}

struct Sighting {
  double seconds;  // since the start
  int tick;
};

struct Lead {
  double seconds;
  double lead;  // ticks ahead of the nominal pace
};

// The fastest pace over stretches of at least `span`: a busy machine can
// only slow the game down, so the fastest stretch shows the pace the game
// keeps when it gets its turn. A lone sighting can fit the wrong tick: just
// after a catch beside a side wall, before the catch shows as a rise, the
// ball stands where the falling pass stood a dozen ticks earlier. A stretch
// starting there would look fast, so each sighting counts with the median
// of its own lead over `nominal` and its neighbours' leads: lasting changes
// (ticks lost to a busy machine) stay, lone ones go. On any steady pace the
// median of three leads is the middle one, so a pace far from `nominal`
// still shows as it is.
double FastestPace(const std::vector<Sighting>& sightings, double span, double nominal) {
  std::vector<Lead> steady;
  for (size_t i = 1; i + 1 < sightings.size(); ++i) {
    std::array<double, 3> leads{};
    for (size_t n = 0; n < leads.size(); ++n) {
      const Sighting& s = sightings[i + n - 1];
      leads[n] = s.tick - nominal * s.seconds;
    }
    std::ranges::sort(leads);
    steady.push_back({sightings[i].seconds, leads[1]});
  }
  double fastest = 0;
  for (size_t i = 0; i < steady.size(); ++i) {
    for (size_t j = i + 1; j < steady.size(); ++j) {
      const double seconds = steady[j].seconds - steady[i].seconds;
      if (seconds >= span) {
        fastest = std::max(fastest, nominal + (steady[j].lead - steady[i].lead) / seconds);
      }
    }
  }
  return fastest;
}

// For the failure message: what the screen showed when, so that a red run
// on a machine no one can watch still tells how it went.
std::string Listing(const std::vector<Sighting>& sightings) {
  std::ostringstream out;
  out << std::fixed;
  out.precision(3);
  for (const Sighting& s : sightings) {
    out << ' ' << s.seconds << "s:" << s.tick;
  }
  return out.str();
}

using PaceTest = GameTest;

TEST_F(PaceTest, BallGoesFivePixelsATickAt64TicksASecond) {
  StartOnSamples();
  const QSize field = game->Client().size();
  const QSize ballSize = pictures.ball.size();
  constexpr auto kPlay = 25s;
  const std::vector<Place> flight =
      Flight(field, ballSize, pictures.paddle.height(), 2 * 64 * static_cast<int>(kPlay.count()));

  // Each landing is known from the path: as soon as a catch shows, the
  // paddle goes where the next one comes, a whole rise and fall ahead, so a
  // slow look at the screen cannot leave it behind.
  const std::vector<int> landings = LandingsX(flight);
  size_t awaited = 0;
  HoldPaddleForFirstLanding(field);
  game->KeysToMain({"ctrl+s"});
  const Clock::time_point started = Clock::now();

  CatchCounter counter(field.height());
  std::vector<Sighting> sightings;
  int whole = 0;
  bool runEnded = false;
  PollUntil(kPlay + 10s, [&] {
    runEnded = !OnlyMainWindow();
    const QRect client = game->Client();
    // Only X's reading of the screen is timed, not the decoding of the shot
    // nor finding the ball in it: those take long and unevenly on a
    // sanitized build, and a sighting dated late at the start of a stretch
    // would make the stretch look fast.
    const XSession::TimedShot shot = x.TimedScreenshot();
    const double seconds =
        std::chrono::duration<double>(shot.begun - started + (shot.ended - shot.begun) / 2).count();
    const SceneView scene = Locate(shot.image, client, pictures);
    if (runEnded || !scene.ball) {
      return runEnded;
    }
    const QRect ball = *scene.ball;
    counter.Observe(ball.top());
    const auto catches = static_cast<size_t>(counter.Catches());
    if (catches != awaited && catches < landings.size()) {
      awaited = catches;
      game->PointAt(QPoint(PaddleUnder(landings[awaited], field), field.height() / 2));
    }
    // Not clipped by an edge nor partly behind the paddle.
    if (ball.size() == ballSize) {
      ++whole;
      const std::optional<int> tick = TickOf(flight, ball.topLeft(), counter.Catches());
      if (tick && (sightings.empty() || *tick > sightings.back().tick)) {
        sightings.push_back({seconds, *tick});
      }
    }
    // Spaced out, so the screenshots leave the machine to the game.
    std::this_thread::sleep_for(150ms);
    return Clock::now() - started > kPlay;
  });
  ASSERT_FALSE(runEnded) << "the run ended with the paddle under the ball";

  // Each sighting on the path of 5-pixel steps, which no other step fits.
  EXPECT_GE(sightings.size(), whole * 8 / 10)
      << whole << " sightings of the whole ball, " << sightings.size() << " on the path";
  const double pace = FastestPace(sightings, 10.0, 64.0);
  // The figure itself, for the log of a run that passed as well.
  std::cout << "pace: " << pace << " ticks a second over the fastest 10 s, from "
            << sightings.size() << " sightings\n";
  EXPECT_NEAR(pace, 64.0, 2.0) << "ticks a second over the fastest 10 s; seen (time:tick)"
                               << Listing(sightings);

  game->KeysToMain({"ctrl+z"});
  ExpectQuestionAnswered("Return");
}

}  // namespace
