#include <emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/Object.h"
#include "platform/web/Page.h"
#include "tests/platform/web/PageJson.h"

// clang-format off
// The constants the page's script exports, evaluated by JavaScript itself
// (the module's exports read as plain declarations), as JSON.
EM_JS(int, rondalin_test_page_constants, (const char* script, char* out, int size), {
  let text;
  try {
    const body = UTF8ToString(script).replace(/^export /gm, "");
    text = Function(body + '\nreturn JSON.stringify({ Kind, Held });')();
  } catch (error) {
    text = "unrunnable: " + error.message;
  }
  stringToUTF8(text, out, size);
  return lengthBytesUTF8(text);
});
// clang-format on

namespace {

using platform::web::PageEvent;

std::string PageConstants() {
  std::ifstream in(RONDALIN_PAGE "/events.js");
  std::stringstream script;
  script << in.rdbuf();
  EXPECT_FALSE(script.str().empty()) << "no events.js in " RONDALIN_PAGE;
  std::vector<char> out(4096);
  const int length =
      rondalin_test_page_constants(script.str().c_str(), out.data(), static_cast<int>(out.size()));
  return std::string(out.data(), static_cast<size_t>(std::min<int>(length, out.size() - 1)));
}

// The page numbers what it queues as the program reads it, and writes the
// held keys and buttons in the form library's own bits.
TEST(PageConstants, ThePageScriptAndTheProgramAgree) {
  const std::string json = PageConstants();
  const struct {
    const char* path;
    int32_t value;
  } cases[] = {
      {".Kind.AlarmRang", PageEvent::AlarmRang},
      {".Kind.MouseMoved", PageEvent::MouseMoved},
      {".Kind.CommandChosen", PageEvent::CommandChosen},
      {".Kind.BoxAnswered", PageEvent::BoxAnswered},
      {".Kind.CloseRequested", PageEvent::CloseRequested},
      {".Held.Shift", platform::ssShift},
      {".Held.Alt", platform::ssAlt},
      {".Held.Ctrl", platform::ssCtrl},
      {".Held.LeftButton", platform::ssLeft},
      {".Held.RightButton", platform::ssRight},
      {".Held.MiddleButton", platform::ssMiddle},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonAt(json, c.path), std::to_string(c.value)) << c.path << " in " << json;
  }
  // Nothing the page queues that the program does not know, and no kind
  // the program posts to itself.
  EXPECT_EQ(JsonAt(json, ".Kind && Object.keys(value.Kind).length"), "5") << json;
  EXPECT_EQ(JsonAt(json, ".Held && Object.keys(value.Held).length"), "6") << json;
}

}  // namespace
