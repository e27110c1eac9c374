// The LZW encoder, in the order a frame goes through it: EncodeFrame of the base writes the
// minimum code size byte, opens the block writer and calls EncodePixels here; EncodePixels
// walks the pixels, row stretch by row stretch, and puts out codes through PutCode; EmitClear
// starts the string table afresh.
#include "gif/lzw_encoder.h"

#include <array>
#include <bit>

namespace tarvin {

namespace {

// The inner loop gathers this many codes before it packs them in a loop of their own, where
// the bit accumulator and the write position stay in registers.
constexpr std::size_t GatheredCodes = 256;

}  // namespace

void TLZWEncoder::EncodePixels() {
  Strings = std::make_unique<THashTable>();
  NextCode = FirstFreeCode;
  EmitClear();  // every frame opens with a clear code
  auto pixels = NextPixels();
  Match = pixels.front();
  pixels = pixels.subspan(1);
  do {
    EncodeRun(pixels);
    pixels = NextPixels();
  } while (!pixels.empty());
  PutCode(Match);
  Strings.reset();
}

// Each pixel either lengthens the matched string, or the match's code goes out and the string
// one pixel longer becomes a new table entry. The loop works on copies of the encoder's state,
// which stay in registers, and gathers the codes it puts out for PutCodes to pack; all goes
// back before a clear code and at the end of the stretch. (Only a refused block can interrupt
// it, and after that nothing more is written.)
void TLZWEncoder::EncodeRun(std::span<const std::uint8_t> pixels) {
  // Left unset: only the first gatheredCount are ever read.
  std::array<std::uint16_t, GatheredCodes>
      gathered;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::size_t gatheredCount = 0;
  int match = Match;
  int nextCode = NextCode;
  const THashTable::TView strings = Strings->View();
  const std::uint8_t* next = pixels.data();
  const std::uint8_t* const end = next + pixels.size();
  for (;;) {
    next = strings.FollowShortcuts(next, end, match);
    if (next == end) break;
    const int pixel = *next++;
    const std::uint32_t key = THashTable::KeyOf(match, pixel);
    const THashTable::TProbe found = strings.Probe(key);
    const bool isNew = found.Code == THashTable::NotFound;
    // Code 4095 is never given out: the table is full, and a clear code follows. The last
    // code went out with nextCode at 4095.
    if (isNew && nextCode == LargestCode) [[unlikely]] {
      gathered[gatheredCount++] = static_cast<std::uint16_t>(match);
      match = pixel;
      PutCodes({gathered.data(), gatheredCount}, nextCode + 1 - static_cast<int>(gatheredCount));
      gatheredCount = 0;
      NextCode = nextCode;
      EmitClear();
      nextCode = NextCode;
      continue;
    }
    // A string found in the slots and a new one take the same road: the string is stored (a
    // found one over itself) and becomes its prefix's shortcut; a new one also puts out the
    // match's code and starts the next string at this pixel.
    const int code = isNew ? nextCode : found.Code;
    strings.Store(found.Slot, key, code);
    gathered[gatheredCount] = static_cast<std::uint16_t>(match);
    gatheredCount += isNew;
    nextCode += isNew;
    match = isNew ? pixel : code;
    if (gatheredCount == GatheredCodes) [[unlikely]] {
      PutCodes(gathered, nextCode - static_cast<int>(gatheredCount));
      gatheredCount = 0;
    }
  }
  PutCodes({gathered.data(), gatheredCount}, nextCode - static_cast<int>(gatheredCount));
  Match = match;
  NextCode = nextCode;
}

// A string gets its code only after the code before it has gone out, so a decoder's table
// reaches 2^width entries while it reads the code put out with NextCode at 2^width: every
// later code needs one bit more.
void TLZWEncoder::PutCode(int code) {
  TGIFEncoder::PutCode(code);
  Codes.WidenFor(NextCode);
}

void TLZWEncoder::PutCodes(std::span<const std::uint16_t> codes, int firstNextCode) {
  TGIFWriter& blocks = Blocks();
  std::uint64_t bitAccumulator = Codes.BitAccumulator;
  int bitsHeld = Codes.BitsHeld;
  int codeWidth = WidthFor(firstNextCode);
  std::uint8_t* cursor = blocks.Cursor();
  const std::uint8_t* const limit = blocks.CursorLimit();
  int nextCode = firstNextCode;
  for (const std::uint16_t code : codes) {
    cursor = TCodePacker::Pack(bitAccumulator, bitsHeld, codeWidth, code, cursor);
    if (cursor >= limit) cursor = blocks.Advance(cursor);
    // As in PutCode; nextCode is below 2^(codeWidth + 1), so this adds 0 or 1.
    codeWidth += nextCode++ >> codeWidth;
  }
  blocks.Advance(cursor);
  Codes = {bitsHeld, bitAccumulator, codeWidth};
}

// Between clear codes the width follows from NextCode alone: it grew as NextCode - 1 reached a
// power of two, and after a clear code NextCode - 1 is the end code, which StartWidth just holds.
int TLZWEncoder::WidthFor(int nextCode) {
  return static_cast<int>(std::bit_width(static_cast<unsigned>(nextCode - 1)));
}

// The clear code itself goes out at the width in force (12 bits when the table ran full).
void TLZWEncoder::EmitClear() {
  TGIFEncoder::EmitClear();
  Strings->Reset();
  NextCode = FirstFreeCode;
}

}  // namespace tarvin
