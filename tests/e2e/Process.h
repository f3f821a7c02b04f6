#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a child is started. Output not captured goes to the given file, or is
// dropped when none is given.
struct LaunchOptions {
  std::vector<std::string> argv;
  // Set in the child's environment on top of this process's own.
  std::vector<std::pair<std::string, std::string>> env;
  // Left out of the child's environment.
  std::vector<std::string> unset;
  std::filesystem::path workDir;  // empty: this process's working directory
  bool captureStdout = false;
  std::filesystem::path outputFile;  // stdout (when not captured) and stderr
};

// A child process this test started. It never outlives its owner: the
// destructor kills it by its own pid and reaps it, so a failing test leaves
// no stray servers or games behind.
class Process {
 public:
  explicit Process(const LaunchOptions& options);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }

  // The exit code once the child has ended (128 + signal number when a
  // signal ended it); nothing while it still runs after `timeout`.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  bool Running();

  // Reads what the child wrote to its captured stdout up to `timeout`;
  // returns at the end of the stream or once `enough` holds for the text.
  template <class Enough>
  std::string ReadStdout(std::chrono::milliseconds timeout, Enough enough);

  void Kill();

 private:
  // Appends whatever is readable now, waiting up to `wait`; false at EOF.
  bool ReadSome(std::string& into, std::chrono::milliseconds wait);
  bool Reap(bool block);

  pid_t pid_ = -1;
  int stdoutFd_ = -1;
  std::optional<int> exitCode_;
};

template <class Enough>
std::string Process::ReadStdout(std::chrono::milliseconds timeout, Enough enough) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!enough(text)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero() || !ReadSome(text, left)) {
      break;
    }
  }
  return text;
}

// What a finished helper command gave back.
struct CommandResult {
  std::optional<int> exitCode;  // nothing when it overran its deadline and was killed
  std::string output;
  bool Ok() const { return exitCode == 0; }
};

// Runs a short helper command to its end, killing it at the deadline.
CommandResult RunCommand(const LaunchOptions& options, std::chrono::milliseconds timeout);
