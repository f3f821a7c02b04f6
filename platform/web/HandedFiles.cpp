#include <emscripten.h>
#include <emscripten/heap.h>

#include <unistd.h>

#include <cstdint>
#include <exception>

#include "platform/base/FileBytes.h"

namespace {

// The memory is grown at once for a file and for what the reader makes of
// it. Grown later, with the file already in it, the memory may be copied
// whole, and the page then holds the file twice for a moment (a 192 MB
// picture took the page to 2.5 times its decoded size in some loads, where
// it took 1.8 without the copy). The file's room has space for 4/3 of it,
// what a 24-bit picture decodes to in the file's own words (the most of the
// large ones; a 32-bit one takes no more than its file); an eighth more and
// 16 MiB are for the rest of the program's start. Only what is not yet
// there is asked for: a small file after a large one grows nothing. What
// cannot be had (the memory's cap) is asked for later, as before.
void MakeRoomAtOnce(double size) {
  constexpr double Slack = 16.0 * 1024 * 1024;
  const double used = static_cast<double>(reinterpret_cast<uintptr_t>(sbrk(0)));
  const double wanted = used + size * 4.0 / 3.0 * 1.125 + Slack;
  if (wanted > static_cast<double>(emscripten_get_heap_size()) &&
      wanted < static_cast<double>(emscripten_get_heap_max())) {
    emscripten_resize_heap(static_cast<size_t>(wanted));
  }
}

}  // namespace

// The page hands the program its pictures (page/pictures.js) before the
// program starts: room for a file's bytes in the program's own memory,
// which the page fills as they download, so that they are never held twice.
// Gives where the size bytes go, or 0 when none are kept (keep is 0, or
// there is no memory for them).
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* rondalin_hand_over_file(const char* name, double size,
                                                                 int keep) {
  if (keep != 0) {
    MakeRoomAtOnce(size);
  }
  try {
    return platform::HandOverFile(name, static_cast<uint64_t>(size), keep != 0).data();
  } catch (const std::exception&) {
    // Too large to hold: the file is then handed over with its size and no
    // bytes, and the program says it cannot read it.
    return nullptr;
  }
}
