#include "platform/web/FormWindow.h"

#include <algorithm>

#include "platform/web/CanvasPixels.h"
#include "platform/web/MenuBar.h"

namespace platform::web {

FormWindow::FormWindow(Page& page, WindowEvents& events, std::map<int32_t, FormWindow*>& windows)
    : page_(page), events_(events), windows_(windows), id_(page.MakeWindow()) {
  windows_[id_] = this;
  MeasureClient();
}

FormWindow::~FormWindow() {
  windows_.erase(id_);
  page_.DestroyWindow(id_);
}

void FormWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  page_.SetBounds(id_, left, top, width, height);
  MeasureClient();
}

void FormWindow::SetCaption(const std::string& caption) {
  page_.SetCaption(id_, caption);
}

void FormWindow::SetColor(TColor color) {
  page_.SetColor(id_, color);
}

void FormWindow::SetMenu(const MenuRequest* menu) {
  page_.SetMenu(id_, menu != nullptr ? MenuBarJson(*menu) : std::string());
  MeasureClient();
}

void FormWindow::Show() {
  wantVisible_ = true;
  // Set up at once, before any paint, as the message loop's first show
  // would; the window itself appears from the loop, so a program that ends
  // before its loop runs never shows it.
  events_.Activated();
  if (!revealed_) {
    page_.Post(PageEvent{PageEvent::RevealDue, id_});
  }
}

void FormWindow::Hide() {
  wantVisible_ = false;
  revealed_ = false;
  page_.Hide(id_);
}

void FormWindow::Reveal() {
  if (!wantVisible_ || revealed_) {
    return;
  }
  page_.Reveal(id_);
  revealed_ = true;
  // The canvas starts in the window's colour; the form paints what it has
  // pixels for.
  const PixelBitmap& pixels = events_.Pixels();
  const TRect area{0, 0, std::min(client_.Width, pixels.Width()),
                   std::min(client_.Height, pixels.Height())};
  if (!area.IsEmpty()) {
    events_.Paint(area);
    Present(area);
  }
}

void FormWindow::ShowDrawn(const TRect& /*drawn*/, std::span<const TRect> changed) {
  if (!revealed_) {
    return;  // the reveal paints it all
  }
  for (const TRect& area : changed) {
    Present(area);
  }
}

void FormWindow::Present(const TRect& area) {
  const TRect put = ToCanvasBytes(events_.Pixels(), area, rgba_);
  if (!put.IsEmpty()) {
    page_.Present(id_, put.Left, put.Top, put.Width(), put.Height(), rgba_.data());
  }
}

void FormWindow::MouseMoved(int32_t held, int32_t x, int32_t y) {
  constexpr int32_t known = PageEvent::ShiftKey | PageEvent::AltKey | PageEvent::CtrlKey |
                            PageEvent::LeftButton | PageEvent::RightButton |
                            PageEvent::MiddleButton;
  events_.MouseMoved(static_cast<TShiftState>(held & known), x, y);
}

void FormWindow::CommandChosen(int32_t command) {
  events_.CommandChosen(command);
}

void FormWindow::CloseRequested() {
  events_.CloseRequested();
}

void FormWindow::MeasureClient() {
  const ClientSize size = page_.ClientSizeOf(id_);
  if (size.Width == client_.Width && size.Height == client_.Height) {
    return;
  }
  client_ = size;
  events_.Resized(size.Width, size.Height);
}

}  // namespace platform::web
