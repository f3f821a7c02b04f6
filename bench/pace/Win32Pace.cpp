// The pace of the game on Win32 (see Pace.h), a console program:
//
//   cd assets && wine64 ../build-win64/bench/pace/rondalin_pace.exe [seconds]
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

#include "bench/pace/Pace.h"
#include "platform/win32/Win32WindowSystem.h"

namespace {

uint64_t Ticks100ns(const FILETIME& t) {
  return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}

}  // namespace

int main(int argc, char** argv) {
  platform::win32::Win32WindowSystem windows;
  platform::InstallWindowSystem(&windows);
  PaceSystem system;
  system.name = "win32";
  // From the process's creation, so the loader's share counts as well.
  FILETIME created{}, ended{}, kernel{}, user{}, now{};
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  system.startedNs =
      windows.NowNs() - static_cast<int64_t>(Ticks100ns(now) - Ticks100ns(created)) * 100;
  system.processorSeconds = [] {
    FILETIME c{}, e{}, k{}, u{};
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    return static_cast<double>(Ticks100ns(k) + Ticks100ns(u)) / 1e7;
  };
  system.peakResidentKb = [] {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
  };
  return MeasurePace(PaceSeconds(argc, argv), system);
}
