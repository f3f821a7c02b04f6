// What the client area hands to the toolkit: our pixels made opaque, and
// after a drawing only the part of it that changed.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Graphics.h"
#include "platform/qt/FormWindow.h"
#include "tests/support/BoxDriver.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

// Collects the areas the toolkit repaints: what it then sends on to the
// window system.
class PaintRecorder : public QObject {
 public:
  QRegion painted;
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Every pixel differs, and black, white and a colour with a high blue are
// among them: the colours whose top byte is as likely to be wrong as any.
PixelBitmap Picture(int32_t width, int32_t height) {
  PixelBitmap p = NumberedPixels(width, height);
  p.SetPixel(0, 0, clBlack);
  p.SetPixel(1, 0, clWhite);
  p.SetPixel(2, 0, 0x0000FF);
  return p;
}

class Presentation : public testing::Test {
 protected:
  void SetUp() override {
    app.CreateForm(form);
    form->SetBounds(100, 80, 300, 200);
    picture = TBitmap(Picture(form->ClientWidth(), form->ClientHeight()));
    form->OnPaint = [this](TObject*) { DrawPicture(); };
    form->Show();
    ASSERT_TRUE(ProcessUntil([&] { return paintsSeen > 0; }));
    ASSERT_TRUE(ProcessUntil([&] { return !Client()->PresentationPending(); }));
    Client()->installEventFilter(&recorder);
  }

  qt::ClientArea* Client() { return qt::FormWindowOf(form->Window())->Client(); }

  // The whole picture over the whole client area, as a frame of the game is.
  void DrawPicture() {
    ++paintsSeen;
    form->Canvas()->StretchDraw(Rect(0, 0, picture.Width(), picture.Height()), &picture);
  }

  // The client area as the toolkit draws it over a fully transparent image.
  QImage ComposedOverTransparent() {
    QImage image(Client()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Client()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  TApplication app{"Rondalin"};
  TForm* form = nullptr;
  TBitmap picture;
  int paintsSeen = 0;
  PaintRecorder recorder;
};

TEST_F(Presentation, TheToolkitGetsEveryPixelOpaqueWithItsColour) {
  const QImage shown = ComposedOverTransparent();
  const PixelBitmap& surface = *Client()->Surface();
  ASSERT_EQ(shown.width(), surface.Width());
  ASSERT_EQ(shown.height(), surface.Height());
  int wrong = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb got = shown.pixel(x, y);
      const QRgb want = 0xFF000000U | surface.Pixel(x, y);
      if (got != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << ", expected "
                      << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // The program's own pixels keep their meaning: no top byte is set there.
  EXPECT_EQ(surface.Pixel(0, 0), clBlack);
  EXPECT_EQ(surface.Pixel(1, 0), clWhite);
}

TEST_F(Presentation, DrawingOutsidePaintSendsOnOnlyWhatChanged) {
  const QRect whole(0, 0, picture.Width(), picture.Height());
  struct Case {
    std::string name;
    std::vector<QRect> changed;  // blocks of the picture painted a new colour
    bool wholeDrawings;
    QRegion expected;
  };
  const std::vector<Case> cases = {
      {"nothing changed", {}, false, QRegion()},
      {"one block", {QRect(40, 30, 20, 10)}, false, QRegion(40, 30, 20, 10)},
      {"two blocks apart",
       {QRect(0, 0, 5, 5), QRect(200, 150, 30, 12)},
       false,
       QRegion(0, 0, 5, 5) + QRegion(200, 150, 30, 12)},
      {"last pixel",
       {QRect(whole.right(), whole.bottom(), 1, 1)},
       false,
       QRegion(whole.right(), whole.bottom(), 1, 1)},
      {"measuring as if nothing were compared", {QRect(40, 30, 20, 10)}, true, QRegion(whole)},
  };
  TColor colour = 0x102030;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QRect& r : c.changed) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
          picture.Pixels().SetPixel(x, y, colour);
        }
      }
    }
    colour += 0x010101;
    Client()->SetPresentWholeDrawings(c.wholeDrawings);
    recorder.painted = QRegion();
    recorder.paints = 0;
    const int programPaints = paintsSeen;

    DrawPicture();
    if (c.expected.isEmpty()) {
      EXPECT_FALSE(Client()->PresentationPending());
      ProcessFor(30);
      EXPECT_EQ(recorder.paints, 0);
    } else {
      ASSERT_TRUE(ProcessUntil([&] { return !Client()->PresentationPending(); }));
      EXPECT_EQ(recorder.painted, c.expected);
    }
    EXPECT_EQ(paintsSeen, programPaints + 1) << "the program was asked to paint";
  }
}

}  // namespace
