#pragma once

#include <string>

#include "platform/forms/BoxRequest.h"

namespace platform::web {

// The box as the page shows it, a modal <dialog>: the request written out
// as JSON (its kind, caption, icon, text, the buttons with their access
// keys split out and their answers, and the answers for Escape and for the
// dialog's close button). The page focuses the first button, answers
// Enter with the focused one, Escape, the buttons' letters (alone or with
// Alt) and the close button as the request says, and closes the dialog.
std::string BoxDialogJson(const BoxRequest& box);

}  // namespace platform::web
