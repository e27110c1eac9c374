// Little-endian numbers in byte buffers, the order of every multi-byte number in GIF and BMP
// files: the lowest byte first.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarvin {

// The sizeof(T) bytes of value at `at`, lowest first.
template <std::unsigned_integral T>
void StoreLittleEndian(std::uint8_t* at, T value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &value, sizeof value);
  } else {
    for (std::size_t i = 0; i < sizeof value; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// The number whose sizeof(T) bytes lie at `at`, lowest first.
template <std::unsigned_integral T>
T LoadLittleEndian(const std::uint8_t* at) {
  T value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, at, sizeof value);
  } else {
    for (std::size_t i = sizeof value; i-- > 0;) value = static_cast<T>((value << 8) | at[i]);
  }
  return value;
}

}  // namespace tarvin
