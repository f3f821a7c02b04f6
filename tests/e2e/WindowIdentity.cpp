/*
 * Finds out under which names and icons a window presents itself, by parsing text that other
 * programs print. On X, WindowClassOf and WindowIconsOf take apart xprop's answers, and
 * IconsMismatch holds the icons against the project's picture files. On Wayland, WaylandToplevelOf
 * starts the program with protocol tracing on and hands its growing log to ToplevelRequest until
 * both names have turned up. Malformed answers from xprop throw, while a name missing from the
 * trace is left empty for the caller to judge.
 */
#include "tests/e2e/WindowIdentity.h"

#include <QString>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/FileText.h"
#include "tests/e2e/Poll.h"
#include "tests/e2e/RunningGame.h"
#include "tests/support/IconPixels.h"
#include "tests/support/TempDir.h"

namespace {

// Every size the project draws, by its files' names.
const int kProjectIconSizes[] = {32, 48, 64, 128, 256};

}  // namespace

WindowClassHint WindowClassOf(XSession& x, WindowId window) {
  const std::string said = x.Tool({"xprop", "-id", std::to_string(window), "-notype", "WM_CLASS"});
  // WM_CLASS = "instance", "class"
  std::vector<std::string> quoted;
  // Takes the text between each pair of quotes, at most two. In `WM_CLASS = "a", "b"` the first
  // pair is at 11 and 13, and the search goes on from 14 to the quote at 16.
  for (size_t open = said.find('"'); open != std::string::npos && quoted.size() < 2;) {
    const size_t close = said.find('"', open + 1);
    if (close == std::string::npos) {
      break;
    }
    quoted.push_back(said.substr(open + 1, close - open - 1));
    open = said.find('"', close + 1);
  }
  if (said.rfind("WM_CLASS = ", 0) != 0 || quoted.size() != 2) {
    throw std::runtime_error("window " + std::to_string(window) + " has no WM_CLASS: " + said);
  }
  return {quoted[0], quoted[1]};
}

std::vector<QImage> WindowIconsOf(XSession& x, WindowId window) {
  // As 32-bit numbers, not xprop's drawing of them in characters, and all
  // of them: by default xprop reads only the first part of a long property.
  const std::string said = x.Tool({"xprop", "-id", std::to_string(window), "-len", "100000000",
                                   "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
  const size_t equals = said.find('=');
  if (equals == std::string::npos) {
    return {};  // "_NET_WM_ICON:  not found."
  }
  std::vector<uint32_t> values;
  std::istringstream numbers(said.substr(equals + 1));
  for (std::string number; std::getline(numbers, number, ',');) {
    // Read as unsigned: an opaque black pixel is 4278190080, more than a signed 32-bit number
    // holds. stoul skips the space after each comma and throws when there is no number.
    values.push_back(static_cast<uint32_t>(std::stoul(number)));
  }
  // Pictures one after another: width, height, then that many ARGB pixels
  // row by row, colour not premultiplied.
  std::vector<QImage> icons;
  // Each round uses up 2 + width * height values, so a 32 x 32 picture followed by another puts
  // the next size at index 1026.
  for (size_t at = 0; at < values.size();) {
    if (values.size() - at < 2) {
      throw std::runtime_error("_NET_WM_ICON ends in the middle of a picture's size");
    }
    const uint32_t width = values[at];
    const uint32_t height = values[at + 1];
    at += 2;
    // This check keeps the pixel loop below inside `values`. `at` is already past the size, so the
    // subtraction counts only what is left for pixels.
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        values.size() - at < size_t{width} * height) {
      throw std::runtime_error("_NET_WM_ICON holds a picture of " + std::to_string(width) + " x " +
                               std::to_string(height) + " with " +
                               std::to_string(values.size() - at) + " values left");
    }
    QImage icon(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        icon.setPixel(x, y, values[at++]);
      }
    }
    icons.push_back(icon);
  }
  return icons;
}

std::string IconsMismatch(const std::vector<QImage>& icons) {
  // Width alone can be the key because only square icons get this far. Of two icons with the same
  // size, the later one is compared.
  std::map<int, QImage> bySize;
  for (const QImage& icon : icons) {
    if (icon.width() != icon.height()) {
      return "an icon is " + std::to_string(icon.width()) + " x " + std::to_string(icon.height());
    }
    bySize[icon.width()] = icon;
  }
  std::string out;
  for (const int size : kProjectIconSizes) {
    const QString file = QStringLiteral("%1/rondalin-%2.png").arg(kProjectIcons).arg(size);
    const QImage want(file);
    // An unreadable project file throws, so it can't be mistaken for a difference in the window's
    // icons.
    if (want.isNull()) {
      throw std::runtime_error("the project's icon " + file.toStdString() + " is unreadable");
    }
    const auto got = bySize.find(size);
    const std::string mismatch = got == bySize.end() ? "missing" : IconMismatch(got->second, want);
    if (!mismatch.empty()) {
      out += std::to_string(size) + " x " + std::to_string(size) + ": " + mismatch + "\n";
    }
  }
  // The sizes found are added only after a mismatch, since an empty result means that everything
  // matched.
  if (!out.empty()) {
    std::string sizes;
    for (const QImage& icon : icons) {
      sizes += " " + std::to_string(icon.width());
    }
    out += "the window's icons:" + (sizes.empty() ? std::string(" none") : sizes);
  }
  return out;
}

std::optional<std::string> ToplevelRequest(const std::string& debugOutput,
                                           const std::string& request) {
  // [1234.567]  -> xdg_toplevel@20.set_app_id("io.example.App")
  std::optional<std::string> last;
  std::istringstream lines(debugOutput);
  for (std::string line; std::getline(lines, line);) {
    // The arrow marks what the client sent, as opposed to events it received. When it is absent,
    // `object` is npos and the second search finds nothing either.
    const size_t object = line.find("-> xdg_toplevel@");
    const size_t call = line.find("." + request + "(\"", object);
    if (object == std::string::npos || call == std::string::npos) {
      continue;
    }
    // After the dot, the request's name, the parenthesis and the quote.
    const size_t value = call + 1 + request.size() + 2;
    // Searching from the end keeps a title that itself contains `")` whole. A line still being
    // written has no closing `")` yet and is passed over; an empty name has `close` equal to
    // `value` and counts as an answer.
    const size_t close = line.rfind("\")");
    if (close != std::string::npos && close >= value) {
      last = line.substr(value, close - value);
    }
  }
  return last;
}

ToplevelNames WaylandToplevelOf(WaylandSession& wayland, std::vector<std::string> argv,
                                const std::filesystem::path& folder,
                                const std::vector<std::pair<std::string, std::string>>& env) {
  const TempDir logs("rondalin-wayland-log");
  const std::filesystem::path log = logs.Path() / "game.log";
  std::vector<std::pair<std::string, std::string>> traced = env;
  traced.emplace_back("WAYLAND_DEBUG", "client");
  // Declared after `logs`, so on return the game is gone before the folder with its log is
  // removed.
  const std::unique_ptr<Process> game = wayland.Launch(std::move(argv), folder, log, traced);
  ToplevelNames names;
  PollUntil(Patience::kStartUp, [&] {
    // Asked before the log is read: if the game has ended by then, the text read next holds all it
    // wrote, including names sent just before the end.
    const bool ended = !game->Running();
    names.output = FileText(log);
    names.appId = ToplevelRequest(names.output, "set_app_id");
    names.title = ToplevelRequest(names.output, "set_title");
    return ended || (names.appId && names.title);
  });
  // Also reached when time ran out or the game ended early; a name may then be missing, and
  // `output` shows how far the game came.
  return names;
}
