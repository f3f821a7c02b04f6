#include "tests/support/AllocationHooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> allocations{0};
std::atomic<int64_t> refused{0};
// The smallest size that fails; the largest size_t when none does.
std::atomic<std::size_t> failFrom{static_cast<std::size_t>(-1)};

void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size >= failFrom.load(std::memory_order_relaxed)) {
    refused.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                   : std::aligned_alloc(alignment, rounded);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
  return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace allocation {

int64_t Count() {
  return allocations.load();
}

LargeOnesFail::LargeOnesFail(std::size_t bytes) : refusedBefore_(refused.load()) {
  failFrom.store(bytes);
}

LargeOnesFail::~LargeOnesFail() {
  failFrom.store(static_cast<std::size_t>(-1));
}

int64_t LargeOnesFail::Refused() const {
  return refused.load() - refusedBefore_;
}

}  // namespace allocation
