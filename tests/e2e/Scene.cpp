#include "tests/e2e/Scene.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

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

std::string Rgba(QRgb c) {
  return "(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," +
         std::to_string(qBlue(c)) + "," + std::to_string(qAlpha(c)) + ")";
}

// The source pixel under the centre of destination pixel d, when `from`
// pixels are stretched over `to`.
int UnderCentre(int d, int from, int to) {
  return static_cast<int>((int64_t{2} * d + 1) * from / (int64_t{2} * to));
}

void DrawSprite(QImage& frame, const QImage& sprite, QPoint at) {
  for (int y = 0; y < sprite.height(); ++y) {
    for (int x = 0; x < sprite.width(); ++x) {
      const QPoint p = at + QPoint(x, y);
      if (sprite.pixel(x, y) != kSeeThrough && frame.rect().contains(p)) {
        frame.setPixel(p, sprite.pixel(x, y));
      }
    }
  }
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

std::optional<QRect> FieldOnScreen(const QImage& shot, const SamplePictures& pictures) {
  // The window's icon in its title bar shows the field's colours too, in a
  // square of a few dozen pixels: only rows and columns that hold more of
  // them than any such icon could belong to the field.
  constexpr int kMoreThanAnIcon = 128;
  std::vector<int> inRow(shot.height());
  std::vector<int> inColumn(shot.width());
  for (int y = 0; y < shot.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = 0; x < shot.width(); ++x) {
      if (pictures.backgroundColours.contains(row[x])) {
        ++inRow[y];
        ++inColumn[x];
      }
    }
  }
  const auto span = [](const std::vector<int>& counts) -> std::optional<std::pair<int, int>> {
    const auto many = [](int count) { return count > kMoreThanAnIcon; };
    const auto first = std::find_if(counts.begin(), counts.end(), many);
    if (first == counts.end()) {
      return std::nullopt;
    }
    const auto last = std::find_if(counts.rbegin(), counts.rend(), many);
    return std::make_pair(static_cast<int>(first - counts.begin()),
                          static_cast<int>(counts.rend() - last) - 1);
  };
  const auto rows = span(inRow);
  const auto columns = span(inColumn);
  if (!rows || !columns) {
    return std::nullopt;
  }
  return QRect(QPoint(columns->first, rows->first), QPoint(columns->second, rows->second));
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

QPoint BallStartIn(QSize field, const SamplePictures& pictures) {
  return QPoint((field.width() - pictures.ball.width()) / 2, 0);
}

QPoint PaddleStartIn(QSize field, const SamplePictures& pictures) {
  return QPoint((field.width() - pictures.paddle.width()) / 2,
                field.height() - pictures.paddle.height());
}

QImage FirstFrame(QSize field, const SamplePictures& pictures) {
  QImage frame(field, QImage::Format_ARGB32);
  const QImage& bg = pictures.background;
  for (int y = 0; y < field.height(); ++y) {
    for (int x = 0; x < field.width(); ++x) {
      frame.setPixel(x, y,
                     bg.pixel(UnderCentre(x, bg.width(), field.width()),
                              UnderCentre(y, bg.height(), field.height())));
    }
  }
  DrawSprite(frame, pictures.ball, BallStartIn(field, pictures));
  DrawSprite(frame, pictures.paddle, PaddleStartIn(field, pictures));
  return frame;
}

std::string FrameMismatch(const QImage& shot, QPoint at, int scale, const QImage& frame) {
  int64_t wrong = 0;
  std::string first;
  for (int y = 0; y < frame.height() * scale; ++y) {
    for (int x = 0; x < frame.width() * scale; ++x) {
      const QPoint p = at + QPoint(x, y);
      const QRgb want = frame.pixel(x / scale, y / scale);
      const std::optional<QRgb> got =
          shot.rect().contains(p) ? std::optional<QRgb>(shot.pixel(p)) : std::nullopt;
      if (got != want && wrong++ == 0) {
        first = "frame pixel " + std::to_string(x / scale) + "," + std::to_string(y / scale) +
                " at screen " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " shows " +
                (got ? Rgba(*got) : std::string("nothing (off screen)")) + ", expected " +
                Rgba(want);
      }
    }
  }
  if (wrong == 0) {
    return {};
  }
  return std::to_string(wrong) + " screen pixels differ; the first: " + first;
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
