#pragma once

#include <string>
#include <vector>

namespace platform {

class NativeWindow;

// A modal box as a window system is asked to show it: a caption, an
// optional icon, a text and a row of buttons in the order given. The
// backend centres it on the screen, makes it as wide as its text up to half
// the screen (longer texts wrap), focuses the first button (Enter and Space
// press the focused one), and gives the keyboard back to the window it
// interrupted when it closes.

// What the box is for, so a backend may show each kind the way its system
// shows such boxes (the system's own message box for an exception, say).
enum class BoxKind {
  Message,   // ShowMessage: the program tells the player something
  Question,  // MessageDlg: the program asks
  Exception  // a handler failed; the application shows what it threw
};

enum class BoxIcon { None, Stop, Question };

struct BoxButton {
  std::string Text;  // UTF-8; "&" marks the access key as in menu captions
  int Answer = 0;
  // A letter A-Z that also presses the button, alone or with Alt; 0 for none.
  char Key = 0;
};

struct BoxRequest {
  BoxKind Kind = BoxKind::Message;
  std::string Caption;  // shown exactly as given: the toolkit adds nothing
  BoxIcon Icon = BoxIcon::None;
  std::string Text;  // plain text, UTF-8, shown exactly as given
  std::vector<BoxButton> Buttons;
  int EscapeAnswer = 0;  // Escape ends the box with this
  int CloseAnswer = 0;   // the window system's close ends it with this
  // The box belongs to the program's active window, or to this one when
  // none of the program's windows is active (a menu popup has just taken the
  // activation away, say); may be null.
  NativeWindow* Owner = nullptr;
};

}  // namespace platform
