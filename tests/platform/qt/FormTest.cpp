#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <QWindow>
#include <new>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/gdi/Canvas.h"
#include "platform/qt/FormWindow.h"
#include "tests/support/BoxDriver.h"
#include "tests/support/LoggingForm.h"

using namespace platform;

namespace {

class FormEvents : public testing::Test {
 protected:
  TApplication app{"Rondalin"};
  LoggingForm* form = nullptr;

  void SetUp() override {
    app.CreateForm(form);
    form->SetBounds(100, 80, 300, 200);
  }

  qt::FormWindow* Window() { return qt::FormWindowOf(form->Window()); }
  qt::ClientArea* Client() { return Window()->Client(); }

  int Count(const std::string& what) {
    return static_cast<int>(std::count(form->log.begin(), form->log.end(), what));
  }

  void ShowAndWaitForPaint() {
    form->Show();
    ASSERT_TRUE(ProcessUntil([&] { return Count("paint") > 0; }));
  }

  // Sends a real pointer movement to the window at a client-area point.
  void MoveTo(int x, int y, Qt::MouseButtons buttons = Qt::NoButton) {
    const QPoint inWindow = Client()->mapTo(Window(), QPoint(x, y));
    if (buttons == Qt::NoButton) {
      QTest::mouseMove(Window()->windowHandle(), inWindow);
    } else {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Client()->mapToGlobal(QPointF(x, y)),
                       Qt::NoButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(Client(), &move);
    }
    QCoreApplication::processEvents();
  }
};

TEST_F(FormEvents, CreateThenActivateThenPaint) {
  EXPECT_EQ(form->log, (std::vector<std::string>{"create"}));
  ShowAndWaitForPaint();
  ASSERT_GE(form->log.size(), 3u);
  EXPECT_EQ(form->log[0], "create");
  EXPECT_EQ(form->log[1], "activate");
  EXPECT_EQ(form->log[2], "paint");
}

TEST_F(FormEvents, ActivateNeverRepeats) {
  ShowAndWaitForPaint();
  // Another window taking the focus and giving it back.
  QMainWindow other;
  other.show();
  other.activateWindow();
  (void)QTest::qWaitForWindowActive(&other);
  other.close();
  // A box of the program opening and closing over it.
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  ShowMessage("x");
  // Hidden and shown again, as minimise and restore do.
  form->Hide();
  form->Show();
  Window()->showMinimized();
  Window()->showNormal();
  ProcessFor(50);
  EXPECT_EQ(Count("activate"), 1);
}

TEST_F(FormEvents, DestroyRunsOnceWhileFormIsWhole) {
  ShowAndWaitForPaint();
  std::vector<std::string> seen;
  form->OnDestroy = [&](TObject*) {
    // The window and its client area still exist here.
    seen.push_back(std::to_string(form->ClientWidth()));
  };
  app.DestroyForms();
  app.DestroyForms();
  EXPECT_EQ(seen, (std::vector<std::string>{"300"}));
}

TEST_F(FormEvents, PointerMovesGiveClientCoordinates) {
  ShowAndWaitForPaint();
  MoveTo(10, 20);
  MoveTo(250, 30);
  ASSERT_GE(form->moves.size(), 2u);
  EXPECT_EQ(form->moves[form->moves.size() - 2].x, 10);
  EXPECT_EQ(form->moves.back().x, 250);
  EXPECT_EQ(form->moves.back().y, 30);
}

TEST_F(FormEvents, DraggingOutsideKeepsReportingSigned) {
  ShowAndWaitForPaint();
  QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  MoveTo(-40, 50, Qt::LeftButton);
  MoveTo(70000, 50, Qt::LeftButton);  // beyond 16 bits it wraps as the platform's did
  QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  ASSERT_GE(form->moves.size(), 2u);
  const auto& last = form->moves;
  EXPECT_EQ(last[last.size() - 2].x, -40);
  EXPECT_TRUE(last[last.size() - 2].shift & ssLeft);
  EXPECT_EQ(last.back().x, static_cast<int16_t>(70000 & 0xFFFF));
}

TEST_F(FormEvents, ExceptionFromHandlerIsShownAndLoopGoesOn) {
  ShowAndWaitForPaint();
  int moves = 0;
  form->OnMouseMove = [&](TObject*, TShiftState, int, int) {
    ++moves;
    if (moves == 1) {
      throw Exception("Zły ruch");
    }
    if (moves == 2) {
      throw std::bad_alloc();
    }
    if (moves == 3) {
      throw 42;
    }
  };
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  for (int x : {10, 20, 30, 40}) {
    MoveTo(x, 10);
  }
  ASSERT_TRUE(driver.WaitForBoxes(3));
  EXPECT_EQ(moves, 4);
  ASSERT_EQ(driver.Boxes().size(), 3u);
  EXPECT_EQ(driver.Boxes()[0].text, "Zły ruch.");
  EXPECT_EQ(driver.Boxes()[0].title, "Rondalin");
  EXPECT_TRUE(driver.Boxes()[0].hasIcon);
  // Any standard exception says what it is; only a bare value has no words.
  EXPECT_EQ(driver.Boxes()[1].text, "std::bad_alloc.");
  EXPECT_EQ(driver.Boxes()[2].text, "");
}

TEST_F(FormEvents, ExceptionFromCreateIsShownAndCreationCompletes) {
  BoxDriver driver(BoxDriver::PressKey(Qt::Key_Return));
  struct Failing : TForm {
    Failing() {
      OnCreate = [](TObject*) { throw Exception("Nie tym razem"); };
    }
  };
  Failing* failing = nullptr;
  app.CreateForm(failing);
  ASSERT_NE(failing, nullptr);
  ASSERT_EQ(driver.Boxes().size(), 1u);
  EXPECT_EQ(driver.Boxes()[0].text, "Nie tym razem.");
}

TEST_F(FormEvents, PaintErasesExposedAreaAndClipsToIt) {
  form->SetColor(0x123456);
  form->OnPaint = [&](TObject*) {
    // Tries to paint the whole client area red; only the exposed part may change.
    TBitmap red(PixelBitmap(400, 300));
    red.Pixels().Fill(0xFF0000);
    form->Canvas()->StretchDraw(TRect{0, 0, 400, 300}, &red);
    form->log.push_back("paint");
  };
  ShowAndWaitForPaint();
  const PixelBitmap* surface = Client()->Surface();
  EXPECT_EQ(surface->Pixel(5, 5), 0xFF0000u);

  // Clear to a known colour outside a paint, then expose one corner.
  TBitmap blue(PixelBitmap(1, 1));
  blue.Pixels().Fill(0x0000FF);
  form->Canvas()->StretchDraw(TRect{0, 0, 300, 200}, &blue);
  ASSERT_TRUE(ProcessUntil([&] { return !Client()->PresentationPending(); }));
  form->OnPaint = [&](TObject*) { form->log.push_back("paint"); };  // draws nothing
  const int before = Count("paint");
  Client()->repaint(QRect(10, 10, 20, 20));
  ASSERT_EQ(Count("paint"), before + 1);
  surface = Client()->Surface();
  EXPECT_EQ(surface->Pixel(15, 15), 0x123456u);  // erased, nothing painted on it
  EXPECT_EQ(surface->Pixel(5, 5), 0x0000FFu);    // outside the exposed part
  EXPECT_EQ(surface->Pixel(35, 35), 0x0000FFu);
}

TEST_F(FormEvents, DrawingOutsidePaintIsShownWithoutAskingForPaint) {
  ShowAndWaitForPaint();
  ProcessFor(20);
  const int paints = Count("paint");
  TBitmap green(PixelBitmap(1, 1));
  green.Pixels().Fill(0x00FF00);
  form->Canvas()->StretchDraw(TRect{0, 0, 10, 10}, &green);
  EXPECT_EQ(Client()->Surface()->Pixel(5, 5), 0x00FF00u);
  EXPECT_TRUE(Client()->PresentationPending());
  // The toolkit shows it by itself, without the program being asked to paint.
  ASSERT_TRUE(ProcessUntil([&] { return !Client()->PresentationPending(); }));
  EXPECT_EQ(Count("paint"), paints);
}

// The surface keeps to the picture caps however large the window grows;
// the part of the window beyond it shows the erase colour.
TEST_F(FormEvents, WindowPastThePictureCapsKeepsWorking) {
  form->SetColor(0x123456);
  ShowAndWaitForPaint();
  const QSize sizes[] = {{PixelBitmap::MaxSide + 1, 50}, {8192, 8230}, {300, 200}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    Window()->resize(Window()->size() - Client()->size() + size);
    ASSERT_TRUE(ProcessUntil([&] { return Client()->size() == size; }));
    const PixelSize within = SizeWithinCaps(size.width(), size.height());
    ASSERT_EQ(Client()->Surface()->Width(), within.Width);
    ASSERT_EQ(Client()->Surface()->Height(), within.Height);

    // Drawing over the whole window lands in the surface and nowhere else.
    TBitmap red(PixelBitmap(1, 1));
    red.Pixels().Fill(0xFF0000);
    form->Canvas()->StretchDraw(TRect{0, 0, size.width(), size.height()}, &red);
    EXPECT_EQ(Client()->Surface()->Pixel(within.Width - 1, within.Height - 1), 0xFF0000u);
    const QImage corner = Client()->grab(QRect(0, 0, 1, 1)).toImage();
    EXPECT_EQ(corner.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    if (within.Width < size.width()) {
      const QImage beyond = Client()->grab(QRect(within.Width, 0, 1, 1)).toImage();
      EXPECT_EQ(beyond.pixel(0, 0) & 0xFFFFFF, 0x123456u);
    }
  }
}

TEST_F(FormEvents, CloseOfMainFormEndsTheLoop) {
  form->Show();
  QTimer::singleShot(0, [&] { Window()->close(); });
  app.Run();  // returns only once the close has asked the application to end
  EXPECT_TRUE(app.Terminated());
  EXPECT_TRUE(Window()->isVisible());  // stays until the application hides it
  app.DestroyForms();
}

TEST_F(FormEvents, RunAfterTerminateShowsAndReturns) {
  app.Terminate();
  app.Run();
  EXPECT_EQ(Count("activate"), 1);
  EXPECT_EQ(Count("paint"), 0);
}

}  // namespace
