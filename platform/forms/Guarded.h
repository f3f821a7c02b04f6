#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace platform {

// Where exceptions that escape the program's handlers go: the application
// object sets it for its lifetime (to its exception box). Nothing that
// throws here crosses the message loop either.
using ExceptionSink = std::function<void(const std::exception_ptr& error)>;
void SetExceptionSink(ExceptionSink sink);

// Hands error to the sink; with no sink, or a sink that throws in turn, the
// error is dropped.
void ReportException(const std::exception_ptr& error);

// Runs a handler of the program so that nothing it throws goes further.
template <class F>
void Guarded(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (...) {
    ReportException(std::current_exception());
  }
}

}  // namespace platform
