#pragma once

#include <chrono>
#include <thread>

// Asks `probe` again and again until its answer holds (a true bool, a filled
// optional) or `timeout` has passed, and returns the last answer. The short
// pause only spaces the questions out; nothing waits for a fixed time.
template <class Probe>
auto PollUntil(std::chrono::milliseconds timeout, Probe probe) -> decltype(probe()) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    auto answer = probe();
    if (answer || std::chrono::steady_clock::now() >= deadline) {
      return answer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
