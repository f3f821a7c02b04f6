#pragma once

#include <string>

#include "platform/forms/Boxes.h"

namespace platform {

// The program's modal boxes, over the application's main window (or over
// the box open when they are asked for; BoxOwner.h). Each blocks until
// closed while the rest of the application goes on painting and ticking;
// the program's windows take no input meanwhile.

// A box with the application's title as caption, the text, and one "OK".
void ShowMessage(const std::string& text);

// Asks a question: mrYes or mrNo for the buttons, mrCancel when the box is
// closed without an answer.
int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons,
               int helpContext);

}  // namespace platform
