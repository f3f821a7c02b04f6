/*
 * Starts child processes with posix_spawn, optionally reads their stdout through a pipe, and ends
 * and reaps them. The constructor prepares arguments, environment and redirections, then either
 * leaves a started child or throws. After that, Running, WaitExit and Kill all learn of the
 * child's end through Reap, which stores the exit code they share. RunCommand chains the steps for
 * a helper: start, read stdout, collect the exit code.
 */
#include "tests/e2e/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

using namespace std::chrono_literals;

namespace {

// The map keeps each name once. Removals come before additions, so a name in both lists ends up
// set. Only the first '=' splits an entry: A=b=c gives the name A and the value b=c.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& extra,
    const std::vector<std::string>& unset) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) {
      vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
  }
  for (const std::string& name : unset) {
    vars.erase(name);
  }
  for (const auto& [name, value] : extra) {
    vars[name] = value;
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) {
    out.push_back(name + "=" + value);
  }
  return out;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call returns; the final null ends the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) {
    out.push_back(s.data());
  }
  out.push_back(nullptr);
  return out;
}

// Frees the file actions on every way out of the launch.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  SpawnSetup() { posix_spawn_file_actions_init(&actions); }
  ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
};

std::string Describe(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& a : argv) {
    text += (text.empty() ? "" : " ") + a;
  }
  return text;
}

}  // namespace

Process::Process(const LaunchOptions& options) {
  if (options.argv.empty()) {
    throw std::invalid_argument("Process: no program given");
  }
  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps both original ends out of the started program; the dup2 copy on its stdout
  // lacks the flag and survives.
  if (options.captureStdout && pipe2(pipeFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("Process: pipe failed: " + std::string(std::strerror(errno)));
  }
  SpawnSetup setup;
  const std::string output =
      options.outputFile.empty() ? std::string("/dev/null") : options.outputFile.string();
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (options.captureStdout) {
    posix_spawn_file_actions_adddup2(&setup.actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
  }
  posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  // File actions run in the order added, so a relative outputFile is opened before the directory
  // changes.
  if (!options.workDir.empty()) {
    posix_spawn_file_actions_addchdir_np(&setup.actions, options.workDir.c_str());
  }
  // The child stays in the test's process group: a Ctrl+C in the terminal,
  // which ends the test without its destructors, ends the children too.

  std::vector<std::string> args = options.argv;
  std::vector<std::string> env = ChildEnvironment(options.env, options.unset);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const int rc = posix_spawnp(&pid_, argp[0], &setup.actions, nullptr, argp.data(), envp.data());
  if (options.captureStdout) {
    // While this process held a write end, reading would never reach the end of the stream.
    close(pipeFds[1]);
    stdoutFd_ = pipeFds[0];
  }
  if (rc != 0) {
    // A constructor that throws gets no destructor call, so the read end is closed here.
    if (stdoutFd_ >= 0) {
      close(stdoutFd_);
    }
    throw std::runtime_error("cannot start " + Describe(options.argv) + ": " + std::strerror(rc));
  }
}

Process::~Process() {
  Kill();
  if (stdoutFd_ >= 0) {
    close(stdoutFd_);
  }
}

void Process::Kill() {
  if (!Running()) {
    return;
  }
  // Asked first, so that an X server removes its socket and lock file.
  kill(pid_, SIGTERM);
  if (!WaitExit(5s)) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
}

// waitpid hands out a child's status only once, so the stored exitCode_ answers later calls. A
// child ended by signal 9 yields 128 + 9 = 137.
bool Process::Reap(bool block) {
  if (exitCode_) {
    return true;
  }
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got != pid_) {
    return false;
  }
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool Process::Running() {
  return !Reap(false);
}

std::optional<int> Process::WaitExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);  // polling interval, not a wait for an event
  }
  return exitCode_;
}

// True means reading may go on, not that text came: a quiet wait or an interrupted call also gives
// true, and ReadStdout's deadline ends the loop.
bool Process::ReadSome(std::string& into, std::chrono::milliseconds wait) {
  if (stdoutFd_ < 0) {
    return false;
  }
  pollfd p{stdoutFd_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(wait.count()));
  if (ready < 0) {
    return errno == EINTR;
  }
  if (ready == 0) {
    return true;
  }
  char buffer[65536];
  const ssize_t n = read(stdoutFd_, buffer, sizeof buffer);
  if (n < 0) {
    return errno == EINTR || errno == EAGAIN;
  }
  if (n == 0) {
    return false;
  }
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

CommandResult RunCommand(const LaunchOptions& options, std::chrono::milliseconds timeout) {
  LaunchOptions captured = options;
  captured.captureStdout = true;
  const auto start = std::chrono::steady_clock::now();
  Process process(captured);
  CommandResult result;
  // Reading comes before waiting, since a child facing a full pipe would block and not exit.
  result.output = process.ReadStdout(timeout, [](const std::string&) { return false; });
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  // With a timeout of 5000 ms and 1200 ms spent, 3800 ms remain; an overspent deadline becomes 0,
  // which still checks once.
  result.exitCode = process.WaitExit(std::max(timeout - spent, 0ms));
  return result;  // an overrunning command is killed by the Process destructor
}
