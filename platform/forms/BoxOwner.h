#pragma once

#include "platform/forms/BoxRequest.h"
#include "platform/forms/Form.h"

namespace platform {

// Shows box on the installed window system and waits for its answer, having
// decided what it belongs to: the innermost box shown here that is still
// open (a box asked for from another box's loop, such as the exception box
// of a paint during a question, must stack on that box, not on the window it
// already disabled), else mainForm's window while the form is shown, else
// nothing (a box during start-up shows on its own; mainForm may be null).
// The library's boxes all come through here, so that the count of open boxes
// is whole.
int ShowOwnedBox(BoxRequest box, const TForm* mainForm);

}  // namespace platform
