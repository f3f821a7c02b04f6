/*
 * Keeps a non-owning pointer that Windowing turns into a reference, so installing nullptr makes
 * later calls throw again; NowNs defaults to the steady clock, which never runs backwards.
 */
#include "platform/forms/WindowSystem.h"

#include <chrono>

#include "platform/base/Exception.h"

namespace platform {

namespace {
WindowSystem* installed = nullptr;
}  // namespace

int64_t WindowSystem::NowNs() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void InstallWindowSystem(WindowSystem* system) {
  installed = system;
}

WindowSystem& Windowing() {
  if (installed == nullptr) {
    throw Exception("No window system is installed");
  }
  return *installed;
}

}  // namespace platform
