// A box's caption as the window manager shows it: whole, not cut to "...",
// even where the box's text and button alone would make it narrow.
#include <gtest/gtest.h>

#include <QColor>
#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameTest.h"

namespace {

using namespace std::chrono_literals;

// The title bar above a window, one flag a pixel: whether it stands out
// from its row's most common colour, the bar's own. The bar is shaded
// from top to bottom, so each row has one colour but for text, icon and
// buttons.
struct TitleInk {
  QRect bar;  // screen coordinates
  std::vector<std::vector<bool>> ink;

  bool At(int screenX, int row) const {
    const int column = screenX - bar.left();
    return column >= 0 && column < bar.width() && ink[row][column];
  }
  // The columns around the bar's centre, up to `reach` either side, that
  // hold ink: the caption's text, which the window manager centres.
  std::optional<std::pair<int, int>> TextAroundCentre(int reach) const {
    std::optional<std::pair<int, int>> span;
    const int centre = bar.center().x();
    for (int x = centre - reach; x <= centre + reach; ++x) {
      for (int row = 0; row < bar.height(); ++row) {
        if (At(x, row)) {
          span = span ? std::pair(span->first, x) : std::pair(x, x);
          break;
        }
      }
    }
    return span;
  }
  std::string Drawn(int from, int to) const {
    std::string text;
    for (int row = 0; row < bar.height(); ++row) {
      for (int x = from; x <= to; ++x) {
        text += At(x, row) ? '#' : '.';
      }
      text += '\n';
    }
    return text;
  }
};

TitleInk ReadTitle(const QImage& shot, QRect bar) {
  TitleInk title{bar, {}};
  for (int y = bar.top(); y <= bar.bottom(); ++y) {
    QHash<QRgb, int> counts;
    for (int x = bar.left(); x <= bar.right(); ++x) {
      ++counts[shot.pixel(x, y)];
    }
    const QRgb shade = std::max_element(counts.begin(), counts.end()).key();
    std::vector<bool> row;
    for (int x = bar.left(); x <= bar.right(); ++x) {
      const QRgb c = shot.pixel(x, y);
      row.push_back(std::abs(qRed(c) - qRed(shade)) + std::abs(qGreen(c) - qGreen(shade)) +
                        std::abs(qBlue(c) - qBlue(shade)) >
                    96);
    }
    title.ink.push_back(row);
  }
  return title;
}

class BoxCaptionTest : public GameTest {
 protected:
  // The title bar over the window, as the screen shows it now.
  TitleInk TitleOf(WindowId window) {
    const QRect area = x.WindowRect(window);
    const int top = x.FrameTop(window);
    return ReadTitle(x.Screenshot(), QRect(area.left(), area.top() - top, area.width(), top));
  }
};

// The box that ends a run has one short line and one button; its caption
// is the main window's, whose title bar is wide enough to show it whole:
// the box's title bar shows the same text, drawn alike.
TEST_F(BoxCaptionTest, RunOverBoxShowsTheCaptionAsTheMainWindowDoes) {
  StartOnSamples();
  const QSize field = game->Client().size();
  // Both read while active, in the same colours.
  x.Activate(game->MainWindow());
  ASSERT_TRUE(PollUntil(Patience::kShort, [&] { return x.ActiveWindow() == game->MainWindow(); }))
      << "the main window does not become active";
  const TitleInk main = TitleOf(game->MainWindow());
  const std::optional<std::pair<int, int>> text = main.TextAroundCentre(200);
  ASSERT_TRUE(text) << "no caption on the main window's title bar:\n"
                    << main.Drawn(main.bar.left(), main.bar.right());

  const int landing = FirstLandingX(field);
  game->PointAt(QPoint(PaddleAwayFrom(landing, field), field.height() / 2));
  PointerAway();
  game->KeysToMain({"ctrl+s"});
  const std::optional<WindowId> box = game->AwaitBox(20s);
  ASSERT_TRUE(box) << "a missed ball showed no box; " << game->WindowsNow();
  ASSERT_EQ(x.WindowName(*box), x.WindowName(game->MainWindow()));

  // The text's place from the bar's centre is the same on both, give or
  // take a pixel where the two widths differ in being odd or even.
  const int from = text->first - main.bar.center().x();
  const int to = text->second - main.bar.center().x();
  std::optional<TitleInk> boxTitle;
  const bool whole = PollUntil(Patience::kShort, [&] {
    boxTitle = TitleOf(*box);
    const int centre = boxTitle->bar.center().x();
    for (int shift = -1; shift <= 1; ++shift) {
      bool same = true;
      for (int dx = from - 2; dx <= to + 2 && same; ++dx) {
        for (int row = 0; row < main.bar.height() && same; ++row) {
          same = main.At(main.bar.center().x() + dx, row) == boxTitle->At(centre + dx + shift, row);
        }
      }
      if (same) {
        return true;
      }
    }
    return false;
  });
  EXPECT_TRUE(whole) << "the box, " << boxTitle->bar.width() << " wide, shows its caption as\n"
                     << boxTitle->Drawn(boxTitle->bar.center().x() + from - 2,
                                        boxTitle->bar.center().x() + to + 2)
                     << "where the main window shows\n"
                     << main.Drawn(main.bar.center().x() + from - 2,
                                   main.bar.center().x() + to + 2);
  ASSERT_TRUE(game->Answer(*box, {"Return"}));
}

}  // namespace
