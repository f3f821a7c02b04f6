#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>
#include <filesystem>
#include <optional>
#include <string>

// What the sample pictures look like, read from the same files the game
// reads, so the checks follow the pictures rather than restating them.
struct SamplePictures {
  explicit SamplePictures(const std::filesystem::path& folder);

  QImage background, ball, paddle;
  QSet<QRgb> backgroundColours;
  QSet<QRgb> ballColours;    // without the see-through white
  QSet<QRgb> paddleColours;  // without the see-through white
};

// Where the sprites are in a screenshot, in client-area coordinates: the
// bounding box of the pixels that have the sprite's own colours.
struct SceneView {
  std::optional<QRect> ball;
  std::optional<QRect> paddle;
};

SceneView Locate(const QImage& shot, const QRect& client, const SamplePictures& pictures);

// The field where the window system may have put the window anywhere: the
// rows and columns of the whole screen that show the background's colours
// in more pixels than a window's icon holds, in screen coordinates.
// Nothing when none show.
std::optional<QRect> FieldOnScreen(const QImage& shot, const SamplePictures& pictures);

// Empty when `sprite` is drawn with its top-left corner at `at` (client
// coordinates): its colours where it has them, the background showing
// through where it is white. Otherwise tells the first pixel that differs.
std::string SpriteMismatch(const QImage& shot, const QRect& client, const QImage& sprite, QPoint at,
                           const QSet<QRgb>& behind);

// Where the game puts the sprites at the start, in a field of this size.
QPoint BallStartIn(QSize field, const SamplePictures& pictures);
QPoint PaddleStartIn(QSize field, const SamplePictures& pictures);

// The game's first frame in a field of this size, opaque: the background
// stretched over the whole field, each pixel taking the background pixel
// under its centre; the ball at the top centre and the paddle at the bottom
// centre over it, their white left out.
QImage FirstFrame(QSize field, const SamplePictures& pictures);

// Empty when `frame` is on the shot with its top-left corner at `at`, each
// of its pixels a sharp `scale` x `scale` block of exactly its colour, alpha
// included. Otherwise says how many screen pixels differ and which first.
std::string FrameMismatch(const QImage& shot, QPoint at, int scale, const QImage& frame);

// How many client pixels outside `exclude` are not background colours.
int ForeignPixels(const QImage& shot, const QRect& client, const QSet<QRgb>& background,
                  const QRect& exclude1, const QRect& exclude2);

// Whether anything on the whole screen has one of these colours.
bool ScreenShows(const QImage& shot, const QSet<QRgb>& colours);
