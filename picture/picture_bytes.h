// The bytes of a picture read from its file: a vector whose growth leaves new bytes unset, so
// that a 12-megapixel photo is not zero-filled only for its decoder to write every byte again.
// A reader that does not write every byte fills them itself (NewPicture's transparent pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarvin {

// std::allocator, but for construction without a value, which leaves a byte as it was, and for
// a block of many megabytes, which asks Linux for large pages: a 48 MB picture then takes a few
// dozen page faults in place of twelve thousand. The advice is only advice: where the system
// has no large pages to give, nothing changes.
template <typename T>
class PictureAllocator : public std::allocator<T> {
 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = PictureAllocator<U>;
  };

  PictureAllocator() = default;
  template <typename U>
  PictureAllocator(const PictureAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t count) {
    T* block = std::allocator<T>::allocate(count);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t LargePage = std::size_t{2} << 20;
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= 4 * LargePage) {
      const auto start = (reinterpret_cast<std::uintptr_t>(block) + LargePage - 1) & ~(LargePage - 1);
      const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(LargePage - 1);
      if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
#endif
    return block;
  }

  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    std::allocator<U> plain;
    std::allocator_traits<std::allocator<U>>::construct(plain, at, std::forward<Args>(args)...);
  }

  template <typename U>
  friend bool operator==(const PictureAllocator&, const PictureAllocator<U>&) noexcept {
    return true;
  }
};

using PictureBytes = std::vector<std::uint8_t, PictureAllocator<std::uint8_t>>;

}  // namespace tarvin
