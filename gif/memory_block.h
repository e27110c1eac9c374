// TMemoryBlock: a zero-filled block of raw memory, our stand-in for the platform's global memory
// blocks. Rasters and the BMP images of the colour reduction live in it; it comes from calloc
// so that a block of many megabytes arrives as fresh zero pages without a fill pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tarvin {

class TMemoryBlock {
 public:
  TMemoryBlock() = default;
  // size zero-filled bytes; std::bad_alloc when the system has none to give.
  explicit TMemoryBlock(std::size_t size);
  TMemoryBlock(const TMemoryBlock& other);
  TMemoryBlock& operator=(const TMemoryBlock& other);
  TMemoryBlock(TMemoryBlock&& other) noexcept;
  TMemoryBlock& operator=(TMemoryBlock&& other) noexcept;
  ~TMemoryBlock() = default;

  std::uint8_t* Data() { return data_.get(); }
  const std::uint8_t* Data() const { return data_.get(); }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  // Keeps the first size bytes and hands the rest back; the heap usually does this in place.
  void Shrink(std::size_t size);
  void Release();

 private:
  struct FreeBytes {
    void operator()(std::uint8_t* bytes) const noexcept { std::free(bytes); }
  };

  std::unique_ptr<std::uint8_t, FreeBytes> data_;
  std::size_t size_ = 0;
};

}  // namespace tarvin
