#pragma once

#include <cstddef>
#include <cstdint>

// A test program that compiles AllocationHooks.cpp in replaces the global
// operator new and delete with these, so it can count every allocation and
// make the large ones fail. Only one such file per program.
namespace allocation {

// How many allocations the program has made so far.
int64_t Count();

// While one lives, every allocation of at least `bytes` throws
// std::bad_alloc, as it would with the memory used up; smaller ones work.
class LargeOnesFail {
 public:
  explicit LargeOnesFail(std::size_t bytes);
  ~LargeOnesFail();
  LargeOnesFail(const LargeOnesFail&) = delete;
  LargeOnesFail& operator=(const LargeOnesFail&) = delete;

  // How many allocations were refused while this lived.
  int64_t Refused() const;

 private:
  int64_t refusedBefore_;
};

}  // namespace allocation
