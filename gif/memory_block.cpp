#include "gif/memory_block.h"

#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarvin {
namespace {

// Blocks of many megabytes ask the system for huge pages: the first touch then faults once per
// 2 MiB instead of once per 4 KiB, which on a virtual machine is most of the time a large
// picture first takes. Only whole huge pages inside the block are advised.
void AdviseHugePages([[maybe_unused]] std::uint8_t* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
  const std::uintptr_t last = (start + size) & ~(HugePage - 1);
  if (last > first) (void)madvise(data + (first - start), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace

TMemoryBlock::TMemoryBlock(std::size_t size) {
  if (size == 0) return;
  data_.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
  if (!data_) throw std::bad_alloc();
  size_ = size;
  AdviseHugePages(data_.get(), size_);
}

TMemoryBlock::TMemoryBlock(const TMemoryBlock& other) : TMemoryBlock(other.size_) {
  if (size_ != 0) std::memcpy(data_.get(), other.data_.get(), size_);
}

TMemoryBlock& TMemoryBlock::operator=(const TMemoryBlock& other) {
  if (this != &other) *this = TMemoryBlock(other);
  return *this;
}

TMemoryBlock::TMemoryBlock(TMemoryBlock&& other) noexcept
    : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}

TMemoryBlock& TMemoryBlock::operator=(TMemoryBlock&& other) noexcept {
  data_ = std::move(other.data_);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

void TMemoryBlock::Shrink(std::size_t size) {
  if (size >= size_) return;
  if (size == 0) {
    Release();
    return;
  }
  // A failed shrink leaves the larger block in place, which still holds everything asked for.
  if (void* smaller = std::realloc(data_.get(), size); smaller != nullptr) {
    (void)data_.release();
    data_.reset(static_cast<std::uint8_t*>(smaller));
  }
  size_ = size;
}

void TMemoryBlock::Release() {
  data_.reset();
  size_ = 0;
}

}  // namespace tarvin
