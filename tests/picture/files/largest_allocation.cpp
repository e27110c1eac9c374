/*
 * Replaces the global operator new of the whole test program so it records the largest size ever
 * requested, with both deletes freeing what it mallocs; ResetLargestAllocation and
 * LargestAllocation clear and read that maximum.
 */
#include "largest_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> largest{0};
}

void* operator new(std::size_t size) {
  std::size_t seen = largest.load(std::memory_order_relaxed);
  // compare_exchange_weak reloads seen on failure; the loop ends once seen holds a size at least
  // as large.
  while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace tarvin::testing {

void ResetLargestAllocation() { largest.store(0); }
std::size_t LargestAllocation() { return largest.load(); }

}  // namespace tarvin::testing
