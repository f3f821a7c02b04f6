#include <gtest/gtest.h>

#include "platform/win32/CaptionRoom.h"

namespace {

using platform::win32::CaptionParts;
using platform::win32::CaptionWidth;

// The text sits centred between the icon and three caption buttons, with
// the wider end's room on both sides, so a caption drawn left-aligned after
// the icon or centred by a window manager shows whole.
TEST(Win32CaptionRoom, TextCentredBetweenRoomForTheWiderEnd) {
  const struct {
    const char* name;
    CaptionParts parts;
    int width;
  } cases[] = {
      // Wine's metrics and "Rondalin" in its caption font: the buttons'
      // end (2 + 54 + 2) is the wider one.
      {"buttons wider than the icon", {55, 16, 18, 2}, 2 * 58 + 59},
      // Windows 10 at 96 dots an inch: wider buttons, a narrower font.
      {"wide caption buttons", {50, 16, 36, 2}, 2 * 112 + 54},
      {"icon wider than the buttons", {40, 60, 10, 1}, 2 * 62 + 42},
      {"no text", {0, 16, 18, 2}, 2 * 58 + 4},
      // The caption of a long executable name: the text decides.
      {"long text", {900, 16, 18, 2}, 2 * 58 + 904},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptionWidth(c.parts), c.width) << c.name;
  }
}

}  // namespace
