#pragma once

#include <string>
#include <vector>

#include "platform/forms/BoxRequest.h"

namespace platform {

// The boxes the library shows, as requests to the window system: which
// caption, icon, buttons and answers each has. The functions that show them
// are in Dialogs.h and Application.h; what a box belongs to is decided as
// it is shown (BoxOwner.h).

enum TMsgDlgType { mtConfirmation };
enum TMsgDlgBtn { mbYes, mbNo };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

// Answers a box gives back.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// ShowMessage's box: the application's title as caption, no icon, "OK".
BoxRequest MessageBoxRequest(const std::string& title, const std::string& text);

// MessageDlg's box: caption "Confirm", the question icon, the buttons asked
// for in the order Yes, No (one "OK" when none), Escape giving No when there
// is a No and otherwise the last button's answer, closing giving mrCancel.
BoxRequest QuestionBoxRequest(const std::string& text, TMsgDlgType type,
                              const TMsgDlgButtons& buttons);

// The box for an exception that reached the application: the title as
// caption, the stop icon, ExceptionBoxText of the message, "OK".
BoxRequest ExceptionBoxRequest(const std::string& title, const std::string& message);

// The text an exception box shows: the message, with a full stop added when
// it is not empty and its last character sorts after ".". UTF-8 safe: a
// multi-byte last character ends in a byte above "." and gets its stop.
std::string ExceptionBoxText(const std::string& message);

}  // namespace platform
