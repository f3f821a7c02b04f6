#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::qt {

// File descriptors the toolkit must find free when it starts. Measured on
// Qt 6.4: the X11 connection, the event loops' wake-up descriptors, plugins
// and font files opened while it starts and the session bus it looks for
// hold at most 8 at once beyond standard input, output and error; Wayland 11.
// A desktop adds its session and accessibility buses and an input method,
// and too few is fatal: GLib stops the process with a trap when it cannot
// make a wake-up descriptor. About three times the most measured is asked.
inline constexpr int kDescriptorsNeeded = 32;

// How many descriptor numbers below `limit` are free (`isOpen` false),
// counting no further than `enough`: the lowest free number is what every
// new descriptor gets, so only those below the limit can ever be used.
int FreeDescriptors(long long limit, int enough, const std::function<bool(int)>& isOpen);

// Makes sure `needed` descriptors are free, raising the soft limit on open
// files to the hard one when fewer are; a limit that leaves enough is left
// as it is. Nothing when enough are free, else why not, in one line.
std::optional<std::string> DescriptorShortage(int needed);

}  // namespace platform::qt
