// A reader of GIF image data for the tests, written from the decoder's side: it takes the
// sub-blocks apart and reads the codes at the widths a decoder uses, without decoding pixels.
// Also a plain least-significant-bit-first packer for building expected bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvin::testing {

struct TTracedCode {
  int Code = 0;
  int Width = 0;
  friend bool operator==(const TTracedCode&, const TTracedCode&) = default;
};

struct TCodeTrace {
  int MinCodeSize = 0;
  std::vector<std::size_t> BlockSizes;  // data bytes of each sub-block, terminator excluded
  std::vector<std::uint8_t> CodeBytes;  // the sub-blocks' data joined
  bool Terminated = false;              // a zero-length block ends the data
  std::vector<TTracedCode> Codes;       // up to and including the end code
  int LargestEntry = 0;                 // the largest code the decoder's table defined
  bool CodesValid = true;               // every code named a defined entry (or the next one)
};

TCodeTrace TraceCodes(const std::vector<std::uint8_t>& imageData);

// codes packed least significant bit first, each at its own width; a partial last byte is
// kept only when withPartialByte is set.
std::vector<std::uint8_t> PackCodes(const std::vector<TTracedCode>& codes, bool withPartialByte);

}  // namespace tarvin::testing
