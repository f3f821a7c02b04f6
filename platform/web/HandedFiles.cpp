#include <emscripten.h>

#include <cstdint>
#include <exception>

#include "platform/base/FileBytes.h"

// The page hands the program its pictures (page/pictures.js) before the
// program starts: room for a file's bytes in the program's own memory,
// which the page fills as they download, so that they are never held twice.
// Gives where the size bytes go, or 0 when none are kept (keep is 0, or
// there is no memory for them).
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* rondalin_hand_over_file(const char* name, double size,
                                                                 int keep) {
  try {
    return platform::HandOverFile(name, static_cast<uint64_t>(size), keep != 0).data();
  } catch (const std::exception&) {
    // Too large to hold: the file is then not handed over, and the program
    // says it cannot read it.
    platform::HandOverFile(name, static_cast<uint64_t>(size), false);
    return nullptr;
  }
}
