#pragma once

#include <optional>
#include <string>

namespace platform::qt {

// Why the toolkit, once started, could not paint the program's windows on
// the screen they open on; nothing when it can. Asks the window system for
// what the windows draw into, a window's backing store, and checks that it
// can be painted: on an X screen whose depth the toolkit has no image
// format for (8 bits a pixel, for one) it cannot, and every window would
// stay black while the game played on unseen.
std::optional<std::string> UnpaintableScreenReason();

}  // namespace platform::qt
