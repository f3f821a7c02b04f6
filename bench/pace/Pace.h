#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Measures the running game as a player gets it, on whatever window system
// is installed: the pace of the timer's ticks, the processor time it takes
// running and idle, and the time to the first frame. Not a test: it prints
// figures. It keeps the paddle under the ball so the run never ends.
//
// The system's part, given by each program's main: what the window system
// is called, the clock reading when the process started (on the window
// system's NowNs clock), the processor time used so far and the peak
// resident memory. A system whose window can also hand on the whole of
// every drawing, changed or not, gives presentWhole; the run is then
// measured both ways in alternate one-second turns, so that whatever else
// the machine does weighs on both alike. only names one way ("changed" or
// "whole") to keep to for the whole run, first frame included, so the
// window system's own processor time can be read for it.
struct PaceSystem {
  std::string name;
  int64_t startedNs = 0;
  std::function<double()> processorSeconds;
  std::function<long()> peakResidentKb;
  std::function<void(bool whole)> presentWhole;
  std::string only;
};

// The seconds of play the command line asks for: the first argument, at
// least 1, or 10 without one.
int PaceSeconds(int argc, char** argv);

// Runs the game in the working folder for `seconds` of play after half as
// long idle, prints the figures and gives the exit code.
int MeasurePace(int seconds, const PaceSystem& system);
