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

// What a box belongs to, as the form library decides it. The backend makes
// that its native owner: the box stacks above it, and the owner takes no
// input while the box is open.
enum class BoxOwner {
  None,     // the program has no window on screen yet: the box shows on its own
  Window,   // BoxRequest::OwnerWindow, on screen
  OpenBox,  // the innermost of the boxes this window system is showing now
            // (the box was asked for from that box's loop)
};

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
  BoxOwner Owner = BoxOwner::None;
  NativeWindow* OwnerWindow = nullptr;  // with BoxOwner::Window only
};

}  // namespace platform
