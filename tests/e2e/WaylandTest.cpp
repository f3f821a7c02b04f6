// The game on a Wayland desktop, with Qt's own wayland platform. The
// compositor places the window and takes no input from here, so the test
// finds the field on the screen and holds its picture to the first frame.
#include <gtest/gtest.h>

#include <optional>

#include "tests/e2e/FileText.h"
#include "tests/e2e/Paths.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/RunningGame.h"
#include "tests/e2e/Scene.h"
#include "tests/e2e/WaylandSession.h"
#include "tests/support/TempDir.h"

namespace {

TEST(WaylandTest, FirstFrameShowsOpaqueAndExact) {
  WaylandSession wayland;
  const SamplePictures pictures(kSampleAssets);
  const TempDir logs("rondalin-wayland-log");
  const std::filesystem::path log = logs.Path() / "game.log";
  const std::unique_ptr<Process> game =
      wayland.Launch({std::string(kRondalinBinary)}, kSampleAssets, log);

  // Pixels the game sent as transparent read (0,0,0,0): no background
  // colour, so no field, shows then.
  QImage shot;
  const std::optional<QRect> field = PollUntil(Patience::kStartUp, [&]() -> std::optional<QRect> {
    shot = wayland.Screenshot();
    const std::optional<QRect> found = FieldOnScreen(shot, pictures);
    if (!found) {
      return std::nullopt;
    }
    const SceneView scene = Locate(shot, *found, pictures);
    return scene.ball && scene.paddle ? found : std::nullopt;
  });
  ASSERT_TRUE(field) << "the field with the ball and the paddle never showed\n"
                     << "the game's output:\n"
                     << FileText(log) << "\nweston's output:\n"
                     << wayland.Log();
  EXPECT_EQ(field->width(), 591) << "the client area spans the window's designed width";
  EXPECT_EQ(FrameMismatch(shot, field->topLeft(), 1, FirstFrame(field->size(), pictures)), "");
  EXPECT_TRUE(game->Running());
}

}  // namespace
