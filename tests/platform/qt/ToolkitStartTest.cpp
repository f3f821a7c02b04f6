#include "platform/qt/ToolkitStart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using platform::qt::NoDisplayReason;

namespace {

struct Case {
  const char* name;
  std::map<std::string, std::string> environment;
  bool noDisplay;
};

// Whether the toolkit is sure to find no display, from the environment alone.
TEST(ToolkitStart, NoDisplayOnlyWhenEveryPlatformItWouldTryNeedsOneAndNoneIsNamed) {
  const Case cases[] = {
      {"nothing set", {}, true},
      {"X11 display", {{"DISPLAY", ":0"}}, false},
      {"Wayland display", {{"WAYLAND_DISPLAY", "wayland-1"}}, false},
      {"Wayland socket handed over", {{"WAYLAND_SOCKET", "5"}}, false},
      {"Wayland session, default socket", {{"XDG_SESSION_TYPE", "wayland"}}, false},
      {"X11 session without a display", {{"XDG_SESSION_TYPE", "x11"}}, true},
      {"xcb asked for, no display", {{"QT_QPA_PLATFORM", "xcb"}}, true},
      {"xcb asked for, only Wayland", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, true},
      {"xcb with options", {{"QT_QPA_PLATFORM", "xcb:nodpi"}, {"DISPLAY", ":1"}}, false},
      {"wayland asked for, nothing named", {{"QT_QPA_PLATFORM", "wayland"}}, true},
      {"wayland asked for, runtime folder holds the default socket",
       {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
       false},
      {"wayland-egl asked for, nothing named", {{"QT_QPA_PLATFORM", "wayland-egl"}}, true},
      {"either, X11 named", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, false},
      {"either, nothing named", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, true},
      {"offscreen needs no display", {{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {"a list that ends in one needing none", {{"QT_QPA_PLATFORM", "xcb;minimal"}}, false},
      {"a platform it does not know", {{"QT_QPA_PLATFORM", "nonesuch"}}, false},
  };
  for (const Case& c : cases) {
    const auto reason = NoDisplayReason([&](const char* name) {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::string() : found->second;
    });
    EXPECT_EQ(reason.has_value(), c.noDisplay) << c.name << ": " << reason.value_or("");
    if (reason) {
      EXPECT_NE(reason->find("DISPLAY"), std::string::npos) << *reason;
    }
  }
}

}  // namespace
