#pragma once

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/WaylandSession.h"
#include "tests/e2e/XSession.h"

// Given by the build: the folder of the project's pictures of its icon.
inline constexpr const char* kProjectIcons = RONDALIN_ICONS;

// A window's WM_CLASS: the instance and the class (ICCCM 4.1.2.5).
struct WindowClassHint {
  std::string instance;
  std::string windowClass;
};

// Read with xprop; throws when the window has none.
WindowClassHint WindowClassOf(XSession& x, WindowId window);

// The pictures of the window's _NET_WM_ICON, read with xprop, each at its
// own size; none when the window has no icon.
std::vector<QImage> WindowIconsOf(XSession& x, WindowId window);

// Where a window's icons differ from the project's own pictures of the
// same sizes: empty when every size the project draws is among them and
// each matches it pixel for pixel. Sizes the project does not draw are not
// compared.
std::string IconsMismatch(const std::vector<QImage>& icons);

// What a Wayland client last asked of its toplevel in `request`
// ("set_app_id", "set_title"), read from its WAYLAND_DEBUG=client output;
// nothing when it never asked.
std::optional<std::string> ToplevelRequest(const std::string& debugOutput,
                                           const std::string& request);

// The names the game's window took on a Wayland desktop: started with
// `argv` in `folder` under `wayland` (`env` on top), until its toplevel has
// an app id and a title or it ends; it is stopped then.
struct ToplevelNames {
  std::optional<std::string> appId;
  std::optional<std::string> title;
  std::string output;  // the game's, protocol trace included
};
ToplevelNames WaylandToplevelOf(WaylandSession& wayland, std::vector<std::string> argv,
                                const std::filesystem::path& folder,
                                const std::vector<std::pair<std::string, std::string>>& env = {});
