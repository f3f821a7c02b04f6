#include "platform/web/BrowserPage.h"

#include <emscripten.h>

// Each of these is a function of the page's host object (page/host.js).
// Texts go as UTF-8 in the program's memory, pixels as a view of it that
// the host uses before it returns.

// clang-format off
EM_JS(int32_t, rondalin_make_window, (), { return Module.host.makeWindow(); });
EM_JS(void, rondalin_destroy_window, (int32_t window), { Module.host.destroyWindow(window); });
EM_JS(void, rondalin_set_bounds,
      (int32_t window, int32_t left, int32_t top, int32_t width, int32_t height),
      { Module.host.setBounds(window, left, top, width, height); });
EM_JS(void, rondalin_set_caption, (int32_t window, const char* caption),
      { Module.host.setCaption(window, UTF8ToString(caption)); });
EM_JS(void, rondalin_set_color, (int32_t window, uint32_t color),
      { Module.host.setColor(window, color); });
EM_JS(void, rondalin_set_menu, (int32_t window, const char* json),
      { Module.host.setMenu(window, UTF8ToString(json)); });
EM_JS(void, rondalin_client_size, (int32_t window, int32_t* size), {
  const got = Module.host.clientSize(window);
  HEAP32[size >> 2] = got.width;
  HEAP32[(size >> 2) + 1] = got.height;
});
EM_JS(void, rondalin_reveal, (int32_t window), { Module.host.reveal(window); });
EM_JS(void, rondalin_hide, (int32_t window), { Module.host.hide(window); });
EM_JS(void, rondalin_present,
      (int32_t window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* rgba), {
  Module.host.present(window, x, y, width, height,
                      new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4));
});
EM_JS(void, rondalin_set_alarm, (int32_t alarm, int32_t serial, int32_t milliseconds),
      { Module.host.setAlarm(alarm, serial, milliseconds); });
EM_JS(void, rondalin_cancel_alarm, (int32_t alarm), { Module.host.cancelAlarm(alarm); });
EM_JS(int32_t, rondalin_open_box, (const char* json),
      { return Module.host.openBox(UTF8ToString(json)); });
EM_JS(void, rondalin_post, (int32_t kind, int32_t target, int32_t a, int32_t b, int32_t c),
      { Module.host.events.push([kind, target, a, b, c]); });
EM_JS(int32_t, rondalin_take_event, (int32_t* fields), {
  const event = Module.host.events.take();
  if (!event) {
    return 0;
  }
  HEAP32.set(event, fields >> 2);
  return 1;
});
EM_ASYNC_JS(void, rondalin_await_events, (), { await Module.host.events.whenAny(); });
EM_JS(void, rondalin_note_ring, (double milliseconds), { Module.host.noteRing(milliseconds); });
EM_JS(void, rondalin_ended, (int exit_code, const char* failure),
      { Module.host.ended(exit_code, UTF8ToString(failure)); });
// clang-format on

namespace platform::web {

int32_t BrowserPage::MakeWindow() {
  return rondalin_make_window();
}

void BrowserPage::DestroyWindow(int32_t window) {
  rondalin_destroy_window(window);
}

void BrowserPage::SetBounds(int32_t window, int32_t left, int32_t top, int32_t width,
                            int32_t height) {
  rondalin_set_bounds(window, left, top, width, height);
}

void BrowserPage::SetCaption(int32_t window, const std::string& caption) {
  rondalin_set_caption(window, caption.c_str());
}

void BrowserPage::SetColor(int32_t window, TColor color) {
  rondalin_set_color(window, color);
}

void BrowserPage::SetMenu(int32_t window, const std::string& menuJson) {
  rondalin_set_menu(window, menuJson.c_str());
}

ClientSize BrowserPage::ClientSizeOf(int32_t window) {
  int32_t size[2] = {0, 0};
  rondalin_client_size(window, size);
  return ClientSize{size[0], size[1]};
}

void BrowserPage::Reveal(int32_t window) {
  rondalin_reveal(window);
}

void BrowserPage::Hide(int32_t window) {
  rondalin_hide(window);
}

void BrowserPage::Present(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                          const uint8_t* rgba) {
  rondalin_present(window, x, y, width, height, rgba);
}

void BrowserPage::SetAlarm(int32_t alarm, int32_t serial, int32_t milliseconds) {
  rondalin_set_alarm(alarm, serial, milliseconds);
}

void BrowserPage::CancelAlarm(int32_t alarm) {
  rondalin_cancel_alarm(alarm);
}

int32_t BrowserPage::OpenBox(const std::string& boxJson) {
  return rondalin_open_box(boxJson.c_str());
}

void BrowserPage::Post(const PageEvent& event) {
  rondalin_post(event.Kind, event.Target, event.A, event.B, event.C);
}

bool BrowserPage::TakeEvent(PageEvent& event) {
  int32_t fields[5] = {};
  if (rondalin_take_event(fields) == 0) {
    return false;
  }
  event = PageEvent{fields[0], fields[1], fields[2], fields[3], fields[4]};
  return true;
}

void BrowserPage::AwaitEvents() {
  rondalin_await_events();
}

void BrowserPage::NoteRing(int64_t nanoseconds) {
  rondalin_note_ring(static_cast<double>(nanoseconds) / 1e6);
}

void BrowserPage::Ended(int exitCode, const std::string& failure) {
  rondalin_ended(exitCode, failure.c_str());
}

}  // namespace platform::web
