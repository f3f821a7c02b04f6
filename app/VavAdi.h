#pragma once

#include "game/Playfield.h"
#include "graphics/Frame.h"
#include "graphics/Sprites.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Timer.h"

using platform::TForm;
using platform::TMainMenu;
using platform::TMenuItem;
using platform::TObject;
using platform::TShiftState;
using platform::TTimer;

// VavAdi is the program's one module: its main window TForm1, made into
// Form1, with the components and handlers its form description
// (VavAdiForm.h) binds. A component is named by its kind and a number
// (Timer1, MainMenu1), or by its caption and a number (Gra1 for "Gra",
// Wyjd1 for "Wyjdź", N1 for the separator); a handler by its component and
// event (Start1Click).
//
// The game's one window: the playfield is its client area, the menu "Gra"
// drives it.
class TForm1 : public TForm {
 public:
  TForm1();

  // Components, made from the form description and owned by the window.
  TTimer Timer1;
  TMainMenu MainMenu1;
  TMenuItem Gra1;
  TMenuItem Start1;
  TMenuItem Stop1;
  TMenuItem N1;
  TMenuItem Wyjd1;

  // Event handlers, bound by the form description.
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Start1Click(TObject* Sender);
  void Stop1Click(TObject* Sender);
  void Wyjd1Click(TObject* Sender);
  void FormPaint(TObject* Sender);

  // Read-only views for tests of the window.
  const Playfield& State() const { return Game; }
  const Frame& Buffer() const { return Offscreen; }
  const Sprites& Pictures() const { return Images; }

 private:
  Frame Offscreen;  // BufferDC, BufferCanvas, BufferBitmap, FieldRect, BallRect, PaddleRect
  Sprites Images;   // Background, Ball, Paddle
  Playfield Game;   // Ready, DX, DY, BallX, BallY, PaddleX

  void MoveBall();
  void DrawScene();
  // Field and picture sizes as they are at this moment.
  Measures Sizes() const;
};

extern TForm1* Form1;
