#include "platform/forms/Guarded.h"

namespace platform {

namespace {
ExceptionSink& Sink() {
  static ExceptionSink sink;
  return sink;
}
}  // namespace

void SetExceptionSink(ExceptionSink sink) {
  Sink() = std::move(sink);
}

void ReportException(const std::exception_ptr& error) {
  // A copy: the sink may replace itself while it runs.
  const ExceptionSink sink = Sink();
  if (!sink) {
    return;
  }
  try {
    sink(error);
  } catch (...) {
    // The box that reports failures failed; there is nowhere left to report.
  }
}

}  // namespace platform
