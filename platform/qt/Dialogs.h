#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's modal boxes. Each blocks until closed while the rest of the
// application keeps painting; the main window takes no input meanwhile.

// A box with the application title as caption, the text, and one "OK".
void ShowMessage(const std::string& text);

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

// Answers a box gives back.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// Asks a question: mrYes or mrNo for the buttons, mrCancel when the box is
// closed without an answer.
int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
               int helpContext);

// The box for an exception that reached the application: stop icon, OK.
void ShowExceptionBox(const std::string& message);
