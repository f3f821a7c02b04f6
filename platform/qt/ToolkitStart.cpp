#include "platform/qt/ToolkitStart.h"

#include <QApplication>
#include <QMessageLogContext>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/qt/Descriptors.h"
#include "platform/qt/DesktopIdentity.h"
#include "platform/qt/PaintableScreen.h"

namespace platform::qt {

namespace {

// The window systems that need a server named in the environment.
enum class Needs { X11, Wayland, Nothing };

Needs WhatPlatformNeeds(std::string_view platform) {
  // "name:options" picks the same platform as "name".
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") {
    return Needs::X11;
  }
  if (platform.starts_with("wayland")) {
    return Needs::Wayland;
  }
  return Needs::Nothing;  // offscreen, minimal, a framebuffer, a VNC server...
}

std::vector<std::string_view> SplitAtSemicolons(std::string_view list) {
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(';', start), list.size());
    if (end > start) {
      parts.push_back(list.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

[[noreturn]] void FailToStart(const std::string& reason) {
  std::string line = "Rondalin: cannot show a window: " + reason;
  // Whatever the reason quotes from the environment stays on one line.
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      c = ' ';
    }
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // Not exit(): this can run inside the toolkit's half-made constructor,
  // and nothing the process made needs tidying before it ends.
  std::_Exit(EXIT_FAILURE);
}

// The toolkit's messages while it starts. If it starts, they are passed on
// as they came; if it gives up, one line says why instead of all of them.
struct HeldMessage {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

std::vector<HeldMessage>* heldMessages = nullptr;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::string category = context.category != nullptr ? context.category : "";
  if (type == QtFatalMsg) {
    // Its own words end in a list of plugins and advice to reinstall; the
    // platform's first complaint says what actually went wrong.
    for (const HeldMessage& held : *heldMessages) {
      if (held.category.starts_with("qt.qpa")) {
        FailToStart(held.text.toStdString());
      }
    }
    FailToStart(text.section(QLatin1Char('\n'), 0, 0).toStdString());
  }
  heldMessages->push_back({type, context.file != nullptr ? context.file : "", context.line,
                           context.function != nullptr ? context.function : "", category, text});
}

// Holds the toolkit's messages for the length of its construction.
class MessagesHeld {
 public:
  MessagesHeld() : previous_(nullptr) {
    heldMessages = &held_;
    previous_ = qInstallMessageHandler(HoldWhileStarting);
  }
  ~MessagesHeld() {
    qInstallMessageHandler(previous_);
    heldMessages = nullptr;
    for (const HeldMessage& m : held_) {
      const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                       m.category.c_str());
      previous_(m.type, context, m.text);
    }
  }
  MessagesHeld(const MessagesHeld&) = delete;
  MessagesHeld& operator=(const MessagesHeld&) = delete;

 private:
  QtMessageHandler previous_;
  std::vector<HeldMessage> held_;
};

}  // namespace

std::optional<std::string> NoDisplayReason(const EnvironmentLookup& env) {
  const bool x11 = !env("DISPLAY").empty();
  const bool wayland = !env("WAYLAND_DISPLAY").empty() || !env("WAYLAND_SOCKET").empty();
  const std::string chosen = env("QT_QPA_PLATFORM");
  if (chosen.empty()) {
    // Left to itself the toolkit takes X11, or Wayland where the session
    // says it is one (which may name no socket and use the default one).
    if (x11 || wayland || env("XDG_SESSION_TYPE") == "wayland") {
      return std::nullopt;
    }
    return "no display to connect to, neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  bool needsX11 = false;
  bool needsWayland = false;
  for (std::string_view platform : SplitAtSemicolons(chosen)) {
    switch (WhatPlatformNeeds(platform)) {
      case Needs::X11:
        needsX11 = true;
        if (x11) {
          return std::nullopt;
        }
        break;
      case Needs::Wayland:
        needsWayland = true;
        // Without a name the default socket in the runtime folder is tried.
        if (wayland || !env("XDG_RUNTIME_DIR").empty()) {
          return std::nullopt;
        }
        break;
      case Needs::Nothing:
        return std::nullopt;
    }
  }
  if (needsX11 && needsWayland) {
    return "no display to connect to, neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  if (needsX11) {
    return "no display to connect to, DISPLAY is not set";
  }
  if (needsWayland) {
    return "no display to connect to, neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set";
  }
  return std::nullopt;  // only separators: the toolkit's default, and its own answer
}

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
  const std::optional<std::string> noDisplay = NoDisplayReason([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  });
  if (noDisplay) {
    FailToStart(*noDisplay);
  }
  // A tick hands the X server a few small rectangles, and the ball's new
  // place overlaps its old one. Through shared memory the toolkit waits
  // for the server to finish reading the last rectangles before it paints
  // over them again: a round trip every tick. Sent inside the request they
  // cost none. Whoever sets the variable in the environment decides.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
  // GLib ends the process with a trap when it runs out of descriptors.
  if (const std::optional<std::string> shortage = DescriptorShortage(kDescriptorsNeeded)) {
    FailToStart(*shortage);
  }
  const MessagesHeld held;
  auto toolkit = std::make_unique<QApplication>(argc, argv);
  // Before the screen check below makes the first window.
  TakeDesktopIdentity();
  // Failing here drops the messages still held: the one line says it all.
  if (const std::optional<std::string> unpaintable = UnpaintableScreenReason()) {
    FailToStart(*unpaintable);
  }
  return toolkit;
}

}  // namespace platform::qt
