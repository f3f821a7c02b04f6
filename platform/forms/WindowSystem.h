#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/PixelBitmap.h"
#include "platform/base/Types.h"
#include "platform/forms/BoxRequest.h"
#include "platform/forms/MenuRequest.h"
#include "platform/forms/Object.h"

// What a window system does for the form library, and all it does: windows
// with a menu bar and a client area that shows pixels the library composed,
// one-shot alarms for the timers, modal boxes, and the message loop. A
// backend (one folder under platform/, linked only into the executable)
// implements these classes and hands its WindowSystem to RunWinMain
// (WinMain.h). What it shows comes as plain requests (BoxRequest.h,
// MenuRequest.h); what happens comes back through WindowEvents and the
// alarms' rings. A backend holds no object of the form library.
//
// Everything here runs on the one thread of the message loop. The backend
// calls into the library only from that loop (nested loops of modal boxes
// included). Nothing the library is called with throws: the events and the
// rings guard what they run and show a failure in the exception box, so a
// backend needs no guard of its own around them.

namespace platform {

// The events a window raises into the form it belongs to. The form
// implements this; the backend holds it for the window's whole life.
class WindowEvents {
 public:
  // The client area has this size now. Raised whenever it changes, at the
  // latest before the first Paint that shows the new size.
  virtual void Resized(int32_t clientWidth, int32_t clientHeight) = 0;

  // The window is on screen for the user, or comes back to them: raised
  // when Show puts it there and whenever else the window system shows,
  // restores or activates it; at the latest before its first Paint, however
  // it came on screen. The form sets the program up on the first and
  // takes no notice of the rest, so a backend raises it wherever its window
  // system says the window is there.
  virtual void Activated() = 0;

  // The window system needs area of the client area drawn again (exposed,
  // restored, uncovered). The form erases it with its colour and lets the
  // program paint it, clipped to it; then the backend shows at least area
  // of Pixels(). Not raised for what ShowDrawn was asked to show.
  virtual void Paint(const TRect& area) = 0;

  // The pointer moved over the client area, or anywhere while a button
  // that was pressed over it is held. Client coordinates as the window
  // system gives them, in pixels: the form takes only their low 16 bits, as
  // signed values, so a window system that gives 16-bit words passes them
  // as they are.
  virtual void MouseMoved(TShiftState shift, int x, int y) = 0;

  // The user asked the window system to close the window (title bar button,
  // Alt+F4, the window manager). The window stays open; the form decides.
  virtual void CloseRequested() = 0;

  // A command of the menu bar was chosen: by its id in the MenuRequest
  // last given to SetMenu, passed on as the window system reports it. The
  // form ignores ids it did not give.
  virtual void CommandChosen(int command) = 0;

  // The client area's pixels, 0x00RRGGBB, top row first: what the window
  // shows. The reference stays valid until the next Resized. Its size is the
  // last size Resized gave (0 x 0 before the first), or less: a client area
  // past the picture caps (PixelBitmap::MaxSide, MaxPixels) has pixels for
  // its top-left part only, and the backend fills the rest with the colour
  // of SetColor.
  virtual const PixelBitmap& Pixels() const = 0;

 protected:
  ~WindowEvents() = default;
};

// A top-level window: a frame with a caption, a menu bar, and below it the
// client area. Made hidden.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // Outer position and size, frame and menu bar included where the window
  // system lets a program set them (otherwise the frame goes outside). The
  // client size follows at once: ClientWidth/ClientHeight give it before
  // the window is ever shown.
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  // UTF-8.
  virtual void SetCaption(const std::string& caption) = 0;
  // The colour of the window's own background around the client area; the
  // client area's pixels come from Pixels().
  virtual void SetColor(TColor color) = 0;
  // Shows menu as the window's menu bar, in place of any before; nullptr
  // removes the bar. menu is valid during the call only: the backend keeps
  // what it needs. The client size changes at once.
  virtual void SetMenu(const MenuRequest* menu) = 0;

  virtual int32_t ClientWidth() const = 0;
  virtual int32_t ClientHeight() const = 0;

  virtual void Show() = 0;
  virtual void Hide() = 0;

  // The program drew into drawn of Pixels() outside a Paint, and of that
  // the parts in changed really changed (none when the drawing left every
  // pixel as it was): put at least the changed parts on screen soon,
  // without raising Paint for them. changed is valid during the call only.
  virtual void ShowDrawn(const TRect& drawn, std::span<const TRect> changed) = 0;
};

// Rings once, from the message loop, when the time it was set for has come.
// The ring is the function given when the alarm was made.
class Alarm {
 public:
  virtual ~Alarm() = default;
  // Rings about milliseconds (>= 0) from now, replacing any pending ring.
  // Rings may come a little early or late; the timers allow for it.
  virtual void Set(int32_t milliseconds) = 0;
  // No ring until the next Set.
  virtual void Cancel() = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A new hidden window raising its events into events, which outlives it.
  virtual std::unique_ptr<NativeWindow> MakeWindow(WindowEvents& events) = 0;
  virtual std::unique_ptr<Alarm> MakeAlarm(std::function<void()> ring) = 0;

  // Shows the box and waits for its answer. Meanwhile the message loop
  // goes on: windows repaint and alarms ring, but the program's windows
  // take no input.
  virtual int ShowBox(const BoxRequest& box) = 0;

  // Dispatches events until QuitMessageLoop.
  virtual void RunMessageLoop() = 0;
  // Ends the RunMessageLoop running now; does nothing when none is running.
  virtual void QuitMessageLoop() = 0;

  // A monotonic clock in nanoseconds, for the timers' schedule.
  virtual int64_t NowNs() const;
};

// The window system the library runs on, installed by RunWinMain (or a
// test) before the program's entry point runs. It must outlive every form,
// timer and application object made on it.
void InstallWindowSystem(WindowSystem* system);
// Throws Exception when none is installed.
WindowSystem& Windowing();

}  // namespace platform
