/*
 * Turns window events into calls on one playfield, a set of pictures and an off-screen frame. The
 * constructor binds the handlers; creation loads the pictures, and activation sets the speeds,
 * makes the buffer, places the ball and only then marks the game ready. Each timer tick then moves
 * the ball and redraws, while mouse movement passes its X to the same playfield. The menu items
 * start and pause play by switching the timer.
 */
#include "app/VavAdi.h"

#include "app/VavAdiForm.h"
#include "graphics/SpriteLoading.h"
#include "platform/forms/Dialogs.h"

using namespace platform;

TForm1* Form1 = nullptr;

namespace Text {
constexpr const char* StopQuestion = "Czy na pewno chcesz zatrzymać grę?";
constexpr const char* ExitQuestion = "Czy na pewno chcesz wyjść z programu?";
constexpr const char* RunOver = "Koniec gry!";
}  // namespace Text

TForm1::TForm1()
    : Gra1(VavAdiForm::GameMenu),
      Start1(VavAdiForm::StartCaption, VavAdiForm::StartShortCut),
      Stop1(VavAdiForm::StopCaption, VavAdiForm::StopShortCut),
      N1(VavAdiForm::Separator),
      Wyjd1(VavAdiForm::ExitCaption, VavAdiForm::ExitShortCut) {
  SetCaption(VavAdiForm::Caption);
  SetColor(VavAdiForm::Color);

  Timer1.SetInterval(VavAdiForm::TimerInterval);
  Timer1.SetEnabled(VavAdiForm::TimerEnabled);
  Timer1.OnTimer = [this](TObject* s) { Timer1Timer(s); };

  MainMenu1.Add(&Gra1);
  Gra1.Add(&Start1);
  Gra1.Add(&Stop1);
  Gra1.Add(&N1);
  Gra1.Add(&Wyjd1);
  Start1.OnClick = [this](TObject* s) { Start1Click(s); };
  Stop1.OnClick = [this](TObject* s) { Stop1Click(s); };
  Wyjd1.OnClick = [this](TObject* s) { Wyjd1Click(s); };
  SetMenu(&MainMenu1);
  SetBounds(VavAdiForm::Left, VavAdiForm::Top, VavAdiForm::Width, VavAdiForm::Height);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnPaint = [this](TObject* s) { FormPaint(s); };
  OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) {
    FormMouseMove(s, shift, x, y);
  };
}

// Dereferences the ball and paddle pictures, so it may be called only after FormCreate has loaded
// them and before FormDestroy releases them.
Measures TForm1::Sizes() const {
  return Measures{{ClientWidth(), ClientHeight()},
                  {Images.Ball->Width(), Images.Ball->Height()},
                  {Images.Paddle->Width(), Images.Paddle->Height()}};
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  Game.Ready = false;
  LoadSprites(Images);
  CreateRectangles(Offscreen, ClientWidth(), ClientHeight());
}

void TForm1::FormActivate(TObject* /*Sender*/) {
  SetInitialSpeeds(Game);
  CreateBuffer(Offscreen, *Canvas(), ClientWidth(), ClientHeight());
  PlaceAtStart(Game, Sizes());
  Game.Ready = true;
}

void TForm1::FormDestroy(TObject* /*Sender*/) {
  ReleaseSprites(Images);
  ReleaseFrame(Offscreen);
}

void TForm1::Timer1Timer(TObject* /*Sender*/) {
  MoveBall();
  DrawScene();
}

void TForm1::MoveBall() {
  // The leading :: picks the free function; the plain name would find this method, which takes no
  // arguments.
  if (::MoveBall(Game, Sizes()) == StepOutcome::RunEnded) {
    // Stopped before the box opens, so no tick moves the ball behind the message.
    Timer1.SetEnabled(false);
    ShowMessage(Text::RunOver);
  }
}

void TForm1::DrawScene() {
  ::DrawScene(Offscreen, Game, Images, *Canvas(), ClientHeight());
}

void TForm1::FormPaint(TObject* /*Sender*/) {
  DrawScene();
}

void TForm1::FormMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int X, int /*Y*/) {
  TrackPaddle(Game, X, Sizes());
}

void TForm1::Start1Click(TObject* /*Sender*/) {
  Timer1.SetEnabled(true);
}

void TForm1::Stop1Click(TObject* /*Sender*/) {
  // With the timer already off there is no question, and the positions stay as they are.
  if (!Timer1.Enabled()) {
    return;
  }
  Timer1.SetEnabled(false);
  if (MessageDlg(Text::StopQuestion, mtConfirmation, {mbYes, mbNo}, 0) == mrNo) {
    Timer1.SetEnabled(true);
    return;
  }
  // A box closed without an answer stops the game as Yes does.
  PlaceAtStart(Game, Sizes());
  DrawScene();
}

void TForm1::Wyjd1Click(TObject* /*Sender*/) {
  // Exit can be chosen while play is stopped, so any answer but Yes puts back the earlier state
  // instead of starting the timer.
  const bool wasRunning = Timer1.Enabled();
  Timer1.SetEnabled(false);
  if (MessageDlg(Text::ExitQuestion, mtConfirmation, {mbYes, mbNo}, 0) == mrYes) {
    Close();
    return;
  }
  Timer1.SetEnabled(wasRunning);
}
