#include "platform/qt/Form.h"

#include <QLayout>
#include <QPalette>

#include "platform/qt/Application.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/MenuBar.h"

TForm::TForm() : window_(std::make_unique<FormWindow>(*this)) {}

TForm::~TForm() = default;

void TForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The toolkit places and sizes the window without its frame; the frame the
  // window system adds goes outside.
  window_->setGeometry(left, top, width, height);
  // The client size is asked for before the window is first shown.
  window_->layout()->activate();
}

void TForm::SetCaption(const std::string& caption) {
  window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetColor(TColor color) {
  window_->Client()->SetEraseColor(color);
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(color));
  window_->setPalette(palette);
}

void TForm::SetMenu(TMainMenu* menu) {
  window_->setMenuBar(menu != nullptr ? BuildMenuBar(*menu, window_.get()) : nullptr);
  window_->layout()->activate();
}

int32_t TForm::ClientWidth() const {
  return window_->Client()->width();
}

int32_t TForm::ClientHeight() const {
  return window_->Client()->height();
}

TCanvas* TForm::Canvas() {
  return window_->Client()->Canvas();
}

void TForm::Close() {
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

void TForm::Show() {
  window_->show();
}

void TForm::Hide() {
  window_->hide();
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

void TForm::Activated() {
  if (activated_) {
    return;
  }
  activated_ = true;
  if (OnActivate) {
    Guarded([this] { OnActivate(this); });
  }
}

void TForm::Painted() {
  if (OnPaint) {
    Guarded([this] { OnPaint(this); });
  }
}

void TForm::MouseMoved(TShiftState shift, int x, int y) {
  if (OnMouseMove) {
    Guarded([&] { OnMouseMove(this, shift, x, y); });
  }
}
