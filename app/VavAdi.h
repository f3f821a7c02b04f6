#pragma once

#include "game/Playfield.h"
#include "graphics/Frame.h"
#include "graphics/Sprites.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Timer.h"

// VavAdi is the program's one module: its main window TForm1, made into
// Form1, with the components and handlers its form description
// (VavAdiForm.h) binds. A component is named by its kind and a number
// (Timer1, MainMenu1), or by its caption and a number (Gra1 for "Gra",
// Wyjd1 for "Wyjdź", N1 for the separator); a handler by its component and
// event (Start1Click).
//
// The game's one window: the playfield is its client area, the menu "Gra"
// drives it.
class TForm1 : public platform::TForm {
 public:
  TForm1();

  // Components, made from the form description and owned by the window.
  platform::TTimer Timer1;
  platform::TMainMenu MainMenu1;
  platform::TMenuItem Gra1;
  platform::TMenuItem Start1;
  platform::TMenuItem Stop1;
  platform::TMenuItem N1;
  platform::TMenuItem Wyjd1;

  // Event handlers, bound by the form description.
  void FormCreate(platform::TObject* Sender);
  void FormActivate(platform::TObject* Sender);
  void FormDestroy(platform::TObject* Sender);
  void Timer1Timer(platform::TObject* Sender);
  void FormMouseMove(platform::TObject* Sender, platform::TShiftState Shift, int X, int Y);
  void Start1Click(platform::TObject* Sender);
  void Stop1Click(platform::TObject* Sender);
  void Wyjd1Click(platform::TObject* Sender);
  void FormPaint(platform::TObject* Sender);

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
