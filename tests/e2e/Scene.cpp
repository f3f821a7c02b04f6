#include "tests/e2e/Scene.h"

#include <stdexcept>

namespace {

constexpr QRgb kSeeThrough = 0xFFFFFFFF;

QImage Load(const std::filesystem::path& file) {
  QImage image(QString::fromStdString(file.string()));
  if (image.isNull()) {
    throw std::runtime_error("cannot read sample picture " + file.string());
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QSet<QRgb> Colours(const QImage& image, bool withoutSeeThrough) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (!(withoutSeeThrough && c == kSeeThrough)) {
        colours.insert(c);
      }
    }
  }
  return colours;
}

std::optional<QRect> BoundingBox(const QImage& shot, const QRect& client,
                                 const QSet<QRgb>& colours) {
  const QRect area = client & shot.rect();
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (colours.contains(row[x])) {
        box |= QRect(x - client.left(), y - client.top(), 1, 1);
      }
    }
  }
  if (box.isNull()) {
    return std::nullopt;
  }
  return box;
}

std::string Rgb(QRgb c) {
  return "(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," +
         std::to_string(qBlue(c)) + ")";
}

}  // namespace

SamplePictures::SamplePictures(const std::filesystem::path& folder)
    : background(Load(folder / "background.bmp")),
      ball(Load(folder / "ball.bmp")),
      paddle(Load(folder / "paddle.bmp")),
      backgroundColours(Colours(background, false)),
      ballColours(Colours(ball, true)),
      paddleColours(Colours(paddle, true)) {
  // The checks below tell sprites from background by colour alone.
  for (QRgb c : backgroundColours) {
    if (ballColours.contains(c) || paddleColours.contains(c)) {
      throw std::runtime_error("a sprite colour also occurs in the background: " + Rgb(c));
    }
  }
}

SceneView Locate(const QImage& shot, const QRect& client, const SamplePictures& pictures) {
  return {BoundingBox(shot, client, pictures.ballColours),
          BoundingBox(shot, client, pictures.paddleColours)};
}

std::string SpriteMismatch(const QImage& shot, const QRect& client, const QImage& sprite, QPoint at,
                           const QSet<QRgb>& behind) {
  for (int y = 0; y < sprite.height(); ++y) {
    for (int x = 0; x < sprite.width(); ++x) {
      const QPoint onScreen = client.topLeft() + at + QPoint(x, y);
      if (!shot.rect().contains(onScreen)) {
        return "sprite pixel " + std::to_string(x) + "," + std::to_string(y) + " is off screen";
      }
      const QRgb want = sprite.pixel(x, y);
      const QRgb got = shot.pixel(onScreen);
      const bool ok = want == kSeeThrough ? behind.contains(got) : got == want;
      if (!ok) {
        return "sprite pixel " + std::to_string(x) + "," + std::to_string(y) + " shows " +
               Rgb(got) + ", expected " +
               (want == kSeeThrough ? std::string("the background") : Rgb(want));
      }
    }
  }
  return {};
}

int ForeignPixels(const QImage& shot, const QRect& client, const QSet<QRgb>& background,
                  const QRect& exclude1, const QRect& exclude2) {
  int foreign = 0;
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x) {
      const QPoint p(x, y);
      if (exclude1.contains(p) || exclude2.contains(p)) {
        continue;
      }
      if (!background.contains(shot.pixel(client.topLeft() + p))) {
        ++foreign;
      }
    }
  }
  return foreign;
}

bool ScreenShows(const QImage& shot, const QSet<QRgb>& colours) {
  return BoundingBox(shot, shot.rect(), colours).has_value();
}
