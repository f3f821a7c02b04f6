#include "tests/support/AllocationHooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

// Over-aligned blocks: the Windows C library has no aligned_alloc, and
// frees what it aligns with a call of its own.
void* AlignedAllocate(std::size_t size, std::size_t alignment) {
#ifdef _WIN32
  return _aligned_malloc(size == 0 ? 1 : size, alignment);
#else
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void AlignedFree(void* p) {
#ifdef _WIN32
  _aligned_free(p);
#else
  std::free(p);
#endif
}

std::atomic<int64_t> allocations{0};
std::atomic<int64_t> refused{0};
// The smallest size that fails; the largest size_t when none does.
std::atomic<std::size_t> failFrom{static_cast<std::size_t>(-1)};

// alignment 0: the plain kind, which the plain delete frees.
void* Allocate(std::size_t size, std::size_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size >= failFrom.load(std::memory_order_relaxed)) {
    refused.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  void* p = alignment == 0 ? std::malloc(size == 0 ? 1 : size) : AlignedAllocate(size, alignment);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size, 0);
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
  AlignedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  AlignedFree(p);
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
