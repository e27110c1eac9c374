/*
 * Takes GIF image data apart the way a decoder would. The first byte is the minimum code size, and
 * the length-prefixed sub-blocks after it are joined into one byte string. Codes are read from
 * that string least significant bit first. The width starts at the minimum size plus one, resets
 * at a clear code and grows as the table fills, up to 12 bits. Reading stops at the end code or
 * when too few bits remain, and PackCodes packs codes the other way.
 */
#include "code_trace.h"

#include <algorithm>

namespace tarvin::testing {

namespace {

constexpr int MaxCodeWidth = 12;
constexpr int TableSize = 1 << MaxCodeWidth;

void SplitBlocks(const std::vector<std::uint8_t>& imageData, TCodeTrace& trace) {
  // Index 0 holds the minimum code size, so the first block length sits at 1.
  std::size_t at = 1;
  while (at < imageData.size()) {
    const std::size_t size = imageData[at++];
    if (size == 0) {
      trace.Terminated = true;
      return;
    }
    trace.BlockSizes.push_back(size);
    // A block claiming more bytes than remain adds only those present, yet its claimed size is
    // still recorded.
    for (std::size_t i = 0; i < size && at < imageData.size(); ++i) {
      trace.CodeBytes.push_back(imageData[at++]);
    }
  }
}

}  // namespace

TCodeTrace TraceCodes(const std::vector<std::uint8_t>& imageData) {
  TCodeTrace trace;
  if (imageData.empty()) return trace;
  trace.MinCodeSize = imageData[0];
  SplitBlocks(imageData, trace);

  const int clearCode = 1 << trace.MinCodeSize;
  const int endCode = clearCode + 1;
  int width = trace.MinCodeSize + 1;
  int nextEntry = clearCode + 2;
  bool firstAfterClear = true;
  std::size_t bitPosition = 0;
  const std::size_t bitsAvailable = trace.CodeBytes.size() * 8;
  while (bitPosition + static_cast<std::size_t>(width) <= bitsAvailable) {
    int code = 0;
    for (int bit = 0; bit < width; ++bit, ++bitPosition) {
      code |= ((trace.CodeBytes[bitPosition / 8] >> (bitPosition % 8)) & 1) << bit;
    }
    trace.Codes.push_back({code, width});
    if (code == endCode) break;
    if (code == clearCode) {
      width = trace.MinCodeSize + 1;
      nextEntry = clearCode + 2;
      firstAfterClear = true;
      continue;
    }
    // A code may name a defined entry or the one this very code defines.
    if (code > nextEntry || (firstAfterClear && code >= clearCode)) trace.CodesValid = false;
    // The first code after a clear defines no entry, and the table stops growing at 4096 entries.
    if (!firstAfterClear && nextEntry < TableSize) {
      trace.LargestEntry = std::max(trace.LargestEntry, nextEntry);
      ++nextEntry;
    }
    firstAfterClear = false;
    if (nextEntry == (1 << width) && width < MaxCodeWidth) ++width;
  }
  return trace;
}

std::vector<std::uint8_t> PackCodes(const std::vector<TTracedCode>& codes, bool withPartialByte) {
  std::vector<std::uint8_t> bytes;
  unsigned accumulator = 0;
  int held = 0;
  for (const TTracedCode& code : codes) {
    accumulator |= static_cast<unsigned>(code.Code) << held;
    held += code.Width;
    for (; held >= 8; held -= 8, accumulator >>= 8) {
      bytes.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
    }
  }
  if (withPartialByte && held > 0) bytes.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
  return bytes;
}

}  // namespace tarvin::testing
