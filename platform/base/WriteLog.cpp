#include "platform/base/WriteLog.h"

#include <atomic>

namespace platform {

namespace {

uint64_t NewIdentity() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

WriteLog::WriteLog() : identity_(NewIdentity()) {}
WriteLog::WriteLog(const WriteLog&) : identity_(NewIdentity()) {}
WriteLog::WriteLog(WriteLog&& other) noexcept : identity_(NewIdentity()) {
  other.Renew();  // its pixels went with the move
}

WriteLog& WriteLog::operator=(const WriteLog& other) {
  if (this != &other) {
    Renew();
  }
  return *this;
}

WriteLog& WriteLog::operator=(WriteLog&& other) noexcept {
  if (this != &other) {
    Renew();
    other.Renew();
  }
  return *this;
}

void WriteLog::Renew() {
  identity_ = NewIdentity();
  version_ = 0;
  blindAt_ = 0;
}

void WriteLog::Wrote(const TRect& area) {
  ++version_;
  areas_[version_ % Kept] = area;
}

bool WriteLog::WrittenSince(uint64_t version, std::vector<TRect>& areas) const {
  if (version > version_ || version < blindAt_ || version_ - version > Kept) {
    return false;
  }
  for (uint64_t v = version + 1; v <= version_; ++v) {
    areas.push_back(areas_[v % Kept]);
  }
  return true;
}

}  // namespace platform
