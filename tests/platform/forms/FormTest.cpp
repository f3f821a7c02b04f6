#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/gdi/Canvas.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/LoggingForm.h"
#include "tests/support/Surfaces.h"

using namespace platform;

namespace {

using FakeWindow = FakeWindowSystem::Window;

// A LoggingForm of 30 x 20 pixels of client area on paper of its own.
class PaperForm : public LoggingForm {
 public:
  PaperForm() {
    SetColor(Paper);
    SetBounds(0, 0, 30, 20 + FakeWindow::MenuHeight);
  }
  FakeWindow& Native() const { return *static_cast<FakeWindow*>(Window()); }

  static constexpr TColor Paper = 0x123456;
};

class Forms : public testing::Test {
 protected:
  FakeWindowSystem windows;
  TApplication app{"Rondalin"};
  PaperForm* form = nullptr;

  void SetUp() override { app.CreateForm(form); }

  // Draws colour over the whole client area and more.
  void Cover(TColor colour) {
    TBitmap b(Filled(1, 1, colour));
    form->Canvas()->StretchDraw(Rect(-5, -5, 100, 100), &b);
  }
};

TEST_F(Forms, PaintErasesTheAreaThenClipsTheProgramToIt) {
  Cover(0xFF0000);
  form->OnPaint = [&](TObject*) {
    // Only what the window system asked for may change: the rest keeps red.
    TBitmap green(Filled(1, 1, 0x00FF00));
    form->Canvas()->StretchDraw(Rect(0, 0, 30, 2), &green);
  };
  form->Native().Events.Paint(Rect(1, 1, 4, 3));
  const PixelBitmap& p = form->ClientPixels();
  EXPECT_EQ(p.Pixel(1, 1), 0x00FF00u);         // painted over
  EXPECT_EQ(p.Pixel(2, 2), PaperForm::Paper);  // erased, nothing painted there
  EXPECT_EQ(p.Pixel(0, 1), 0xFF0000u);         // outside the area
  EXPECT_EQ(p.Pixel(4, 1), 0xFF0000u);
  EXPECT_EQ(p.Pixel(1, 3), 0xFF0000u);
}

TEST_F(Forms, DrawingOutsidePaintIsShownDrawingInsideIsNot) {
  Cover(0xFF0000);
  ASSERT_EQ(form->Native().Drawn.size(), 1u);
  EXPECT_EQ(form->Native().Drawn[0], Rect(0, 0, 30, 20));  // clipped to the client area
  form->OnPaint = [&](TObject*) { Cover(0x0000FF); };
  form->Native().Events.Paint(Rect(0, 0, 5, 5));
  EXPECT_EQ(form->Native().Drawn.size(), 1u);
  EXPECT_EQ(form->ClientPixels().Pixel(4, 4), 0x0000FFu);
  // Clipping is over once the paint ends.
  Cover(0x00FF00);
  EXPECT_EQ(form->ClientPixels().Pixel(20, 10), 0x00FF00u);
}

TEST_F(Forms, TheWindowIsToldWhichPartsOfADrawingChanged) {
  TestSurface frame(30, 20, 0x00FF00);
  const TRect whole = Rect(0, 0, 30, 20);
  form->Canvas()->CopyRect(whole, frame.Canvas, whole);
  frame.Pixels().SetPixel(7, 5, 0x0000FF);
  form->Canvas()->CopyRect(whole, frame.Canvas, whole);  // one pixel differs
  form->Canvas()->CopyRect(whole, frame.Canvas, whole);  // nothing differs
  const FakeWindow& w = form->Native();
  ASSERT_EQ(w.Drawn, (std::vector<TRect>{whole, whole, whole}));
  EXPECT_EQ(w.Changed[0], (std::vector<TRect>{whole}));
  EXPECT_EQ(w.Changed[1], (std::vector<TRect>{Rect(7, 5, 8, 6)}));
  EXPECT_TRUE(w.Changed[2].empty());
}

TEST_F(Forms, AResizeKeepsWhatWasDrawnAndErasesWhatIsNew) {
  Cover(0xFF0000);
  form->SetBounds(0, 0, 40, 10 + FakeWindow::MenuHeight);
  const PixelBitmap& p = form->ClientPixels();
  ASSERT_EQ(p.Width(), 40);
  ASSERT_EQ(p.Height(), 10);
  EXPECT_EQ(p.Pixel(29, 9), 0xFF0000u);
  EXPECT_EQ(p.Pixel(30, 0), PaperForm::Paper);
  EXPECT_EQ(form->ClientWidth(), 40);
  EXPECT_EQ(form->ClientHeight(), 10);
}

TEST_F(Forms, ActivateComesOnceOnTheFirstShow) {
  form->Show();
  form->Hide();
  form->Show();
  EXPECT_EQ(form->log, (std::vector<std::string>{"create", "activate"}));
}

TEST_F(Forms, ClosingTheMainFormEndsTheProgramAnotherOnlyHides) {
  PaperForm* second = nullptr;
  app.CreateForm(second);
  second->Show();
  second->Native().Events.CloseRequested();
  EXPECT_FALSE(second->Native().Visible);
  EXPECT_FALSE(app.Terminated());

  // The loop runs until the main form's close request ends it.
  form->Show();
  windows.LoopBody = [&] { form->Native().Events.CloseRequested(); };
  app.Run();
  EXPECT_TRUE(app.Terminated());
  EXPECT_TRUE(form->Native().Visible);  // stays until the application hides it
  bool visibleAtDestroy = true;
  form->OnDestroy = [&](TObject*) { visibleAtDestroy = form->Native().Visible; };
  app.DestroyForms();
  EXPECT_FALSE(visibleAtDestroy);
}

TEST_F(Forms, RunAfterTerminateShowsTheMainFormAndReturns) {
  app.Terminate();
  windows.LoopBody = [] { FAIL() << "the loop ran"; };
  app.Run();
  EXPECT_TRUE(form->Native().Visible);
}

TEST_F(Forms, DestroyRunsOnceWhileTheFormIsWhole) {
  int width = -1;
  form->OnDestroy = [&](TObject*) { width = form->ClientWidth(); };
  app.DestroyForms();
  app.DestroyForms();
  EXPECT_EQ(width, 30);
}

TEST_F(Forms, WhatHandlersThrowIsShownAndTheFormGoesOn) {
  int moves = 0;
  form->OnMouseMove = [&](TObject*, TShiftState, int, int) {
    if (++moves == 1) {
      throw Exception("Zły ruch");
    }
    if (moves == 2) {
      throw std::runtime_error("Brak pamięci");
    }
    throw 42;
  };
  form->Show();
  for (int x : {1, 2, 3}) {
    form->Native().Events.MouseMoved(0, x, 1);
  }
  EXPECT_EQ(moves, 3);
  ASSERT_EQ(windows.Boxes.size(), 3u);
  const BoxRequest& box = windows.Boxes[0];
  EXPECT_EQ(box.Caption, "Rondalin");
  EXPECT_EQ(box.Icon, BoxIcon::Stop);
  EXPECT_EQ(box.Text, "Zły ruch.");
  EXPECT_EQ(box.Owner, BoxOwner::Window);
  EXPECT_EQ(box.OwnerWindow, form->Window());
  // Any standard exception says what it is; only a bare value has no words.
  EXPECT_EQ(windows.Boxes[1].Text, "Brak pamięci.");
  EXPECT_EQ(windows.Boxes[2].Text, "");
}

}  // namespace
