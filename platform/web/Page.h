#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Types.h"
#include "platform/forms/WindowSystem.h"

namespace platform::web {

// What happened on the page, in the order it happened. The page queues
// these from its own event handlers and never calls into the program: the
// program is suspended while it waits (see WebWindowSystem), and takes them
// from the queue one by one.
struct PageEvent {
  enum Kind : int32_t {
    None = 0,
    AlarmRang = 1,       // Target: the alarm; A: the serial its Set gave
    MouseMoved = 2,      // Target: the window; A, B: client x, y; C: Held bits
    CommandChosen = 3,   // Target: the window; A: the command's id
    BoxAnswered = 4,     // Target: the box; A: the answer
    CloseRequested = 5,  // Target: the window
    // Posted by the program to itself, never by the page.
    RevealDue = 6  // Target: the window
  };
  // What a pointer move holds down, in C: the form library's own bits,
  // which the page's script writes as they are (events.js, Held).
  enum Held : int32_t {
    ShiftKey = ssShift,
    AltKey = ssAlt,
    CtrlKey = ssCtrl,
    LeftButton = ssLeft,
    RightButton = ssRight,
    MiddleButton = ssMiddle
  };
  int32_t Kind = None;
  int32_t Target = 0;
  int32_t A = 0;
  int32_t B = 0;
  int32_t C = 0;
};

struct ClientSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The page the program runs in: its windows (a menu bar over a canvas),
// timeouts, modal dialogs and the queue of what happened. Menus and boxes
// come as JSON text the page shows as it is (MenuBar.h, BoxDialog.h).
// Ids of windows and boxes are the page's; ids of alarms the program's.
class Page {
 public:
  virtual ~Page() = default;

  // A new hidden window; its id.
  virtual int32_t MakeWindow() = 0;
  virtual void DestroyWindow(int32_t window) = 0;
  // Outer size: the menu bar and the canvas below it. The page lays the
  // window out at once, so ClientSizeOf tells the canvas's new size.
  virtual void SetBounds(int32_t window, int32_t left, int32_t top, int32_t width,
                         int32_t height) = 0;
  virtual void SetCaption(int32_t window, const std::string& caption) = 0;
  virtual void SetColor(int32_t window, TColor color) = 0;
  // Empty text: no menu bar.
  virtual void SetMenu(int32_t window, const std::string& menuJson) = 0;
  virtual ClientSize ClientSizeOf(int32_t window) = 0;
  // Shows the window with its canvas all in its colour, ready for pixels.
  virtual void Reveal(int32_t window) = 0;
  virtual void Hide(int32_t window) = 0;
  // Puts width x height pixels, 4 bytes each in the canvas's order (red,
  // green, blue, alpha), rows top first, at x, y of the window's canvas.
  virtual void Present(int32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                       const uint8_t* rgba) = 0;

  // One timeout for the alarm, replacing any it has: after it the page
  // queues AlarmRang with the serial.
  virtual void SetAlarm(int32_t alarm, int32_t serial, int32_t milliseconds) = 0;
  virtual void CancelAlarm(int32_t alarm) = 0;

  // Shows a modal dialog; its id. The page closes it itself when it is
  // answered and queues BoxAnswered.
  virtual int32_t OpenBox(const std::string& boxJson) = 0;

  // Queues event behind those already queued, as if the page had.
  virtual void Post(const PageEvent& event) = 0;
  // The next queued event, or false when the queue is empty.
  virtual bool TakeEvent(PageEvent& event) = 0;
  // Returns once the queue holds an event: the only call that waits.
  virtual void AwaitEvents() = 0;

  // How long an alarm's ring kept the program busy, for the page's figures.
  virtual void NoteRing(int64_t nanoseconds) = 0;
  // The program has ended with this exit code; failure says why when it
  // could not run at all, and is empty otherwise.
  virtual void Ended(int exitCode, const std::string& failure) = 0;
};

}  // namespace platform::web
