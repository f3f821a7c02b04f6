#include "platform/forms/Form.h"

#include "platform/forms/Guarded.h"

namespace platform {

namespace {

// Pointer coordinates travel as signed 16-bit values, as on the platform the
// program was written for: a pointer dragged far outside the window wraps.
int PointerCoordinate(int v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

}  // namespace

TForm::TForm() : window_(Windowing().MakeWindow(*this)) {
  surface_.ShowOn(window_.get());
}

TForm::~TForm() {
  surface_.ShowOn(nullptr);  // the window goes first
}

void TForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  window_->SetBounds(left, top, width, height);
}

void TForm::SetCaption(const std::string& caption) {
  window_->SetCaption(caption);
}

void TForm::SetColor(TColor color) {
  surface_.SetEraseColor(color);
  window_->SetColor(color);
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == nullptr) {
    window_->SetMenu(nullptr);
    menu_ = BuiltMenu{};
    return;
  }
  BuiltMenu built = BuildMenu(*menu);
  window_->SetMenu(&built.Request);
  menu_ = std::move(built);
}

int32_t TForm::ClientWidth() const {
  return window_->ClientWidth();
}

int32_t TForm::ClientHeight() const {
  return window_->ClientHeight();
}

TCanvas* TForm::Canvas() {
  return &surface_.Canvas();
}

void TForm::Close() {
  if (OnCloseRequest) {
    OnCloseRequest(this);
  } else {
    Hide();
  }
}

void TForm::Show() {
  window_->Show();
  showing_ = true;
}

void TForm::Hide() {
  window_->Hide();
  showing_ = false;
}

void TForm::DoCreate() {
  if (OnCreate) {
    Guarded([this] { OnCreate(this); });
  }
}

void TForm::DoDestroy() {
  if (destroyed_) {
    return;
  }
  destroyed_ = true;
  if (OnDestroy) {
    Guarded([this] { OnDestroy(this); });
  }
}

void TForm::Resized(int32_t clientWidth, int32_t clientHeight) {
  Guarded([&] { surface_.Resize(clientWidth, clientHeight); });
}

void TForm::Activated() {
  if (activated_) {
    return;
  }
  activated_ = true;
  if (OnActivate) {
    Guarded([this] { OnActivate(this); });
  }
}

void TForm::Paint(const TRect& area) {
  Guarded([&] {
    surface_.Paint(area, [this] {
      if (OnPaint) {
        Guarded([this] { OnPaint(this); });
      }
    });
  });
}

void TForm::MouseMoved(TShiftState shift, int x, int y) {
  if (OnMouseMove) {
    Guarded([&] { OnMouseMove(this, shift, PointerCoordinate(x), PointerCoordinate(y)); });
  }
}

void TForm::CloseRequested() {
  Guarded([this] { Close(); });
}

void TForm::CommandChosen(int command) {
  if (TMenuItem* item = menu_.Command(command)) {
    item->Click();
  }
}

}  // namespace platform
