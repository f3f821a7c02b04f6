#include "tests/platform/web/PageJson.h"

#include <emscripten.h>

#include <vector>

// clang-format off
EM_JS(int, rondalin_test_json_at,
      (const char* json, const char* path, int raw, char* out, int size), {
  let text;
  try {
    const value = JSON.parse(UTF8ToString(json));
    const got = Function('value', 'return value' + UTF8ToString(path))(value);
    if (raw) {
      text = typeof got === 'string' ? got : 'not a string: ' + JSON.stringify(got);
    } else {
      text = got === undefined ? 'undefined' : JSON.stringify(got);
    }
  } catch (error) {
    text = 'unparsable: ' + error.message;
  }
  stringToUTF8(text, out, size);
  return lengthBytesUTF8(text);
});
// clang-format on

namespace {

std::string Read(const std::string& json, const std::string& path, bool raw) {
  std::vector<char> out(256);
  for (;;) {
    const int length = rondalin_test_json_at(json.c_str(), path.c_str(), raw ? 1 : 0, out.data(),
                                             static_cast<int>(out.size()));
    if (static_cast<size_t>(length) < out.size()) {
      return std::string(out.data(), static_cast<size_t>(length));
    }
    out.resize(static_cast<size_t>(length) + 1);
  }
}

}  // namespace

std::string JsonAt(const std::string& json, const std::string& path) {
  return Read(json, path, false);
}

std::string TextAt(const std::string& json, const std::string& path) {
  return Read(json, path, true);
}
