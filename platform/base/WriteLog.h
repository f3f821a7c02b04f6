#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/Types.h"

namespace platform {

// Which areas of a bitmap were written lately, so that drawing code can
// redo only those. Every bitmap has an identity no other bitmap of the run
// shares, and a version that every write raises; a copy is a new bitmap.
class WriteLog {
 public:
  static constexpr uint64_t Kept = 16;  // the newest writes whose areas are known

  WriteLog();
  WriteLog(const WriteLog&);
  WriteLog(WriteLog&& other) noexcept;
  WriteLog& operator=(const WriteLog&);
  WriteLog& operator=(WriteLog&& other) noexcept;
  ~WriteLog() = default;

  uint64_t Identity() const { return identity_; }
  uint64_t Version() const { return version_; }

  void Wrote(const TRect& area);
  // A write whose area nobody said: it may have been anywhere.
  void WroteAnywhere() { blindAt_ = ++version_; }

  // Appends the areas written after `version` to `areas` and returns true;
  // false, with `areas` as it was, when one of them is not known.
  bool WrittenSince(uint64_t version, std::vector<TRect>& areas) const;

 private:
  void Renew();

  uint64_t identity_ = 0;
  uint64_t version_ = 0;
  uint64_t blindAt_ = 0;
  std::array<TRect, Kept> areas_{};  // the area of version v at v % Kept
};

}  // namespace platform
