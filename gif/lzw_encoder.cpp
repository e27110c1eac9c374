// The LZW encoder, in the order a frame goes through it: EncodeFrame of the base writes the
// minimum code size byte, opens the block writer and calls EncodePixels here; EncodePixels
// takes the string grid its thread keeps (or the hashed table) and walks the pixels, row stretch by row stretch,
// putting out codes through PutCodes; EmitClear starts the string table afresh.
#include "gif/lzw_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace tarvin {

namespace {

// The inner loop gathers this many codes before it packs them in a loop of their own, where
// the bit accumulator and the write position stay in registers.
constexpr std::size_t GatheredCodes = 256;

// Pixels are bytes, so one grid for 8-bit pixels holds the strings of every frame.
constexpr int GridPixelBits = 8;

// The grid of this thread, kept from one frame to the next: the clear code that opens a frame
// starts a new generation, which empties it at no cost, so a small frame, the program's own
// picture among them, pays nothing to set it up. Its pages are backed only where strings were
// stored. While a frame is encoded the grid is in use, and a frame encoded meanwhile on the same
// thread takes the hashed table, 32 KB, rather than a grid of its own.
thread_local std::unique_ptr<TStringGrid> KeptGrid;
thread_local bool GridInUse = false;

}  // namespace

void TLZWEncoder::EncodePixels() {
  if (GridInUse) {
    strings_ = std::make_unique<THashTable>();
    EncodeWith(*strings_);
    strings_.reset();
    return;
  }
  if (!KeptGrid) KeptGrid = std::make_unique<TStringGrid>(GridPixelBits);
  grid_ = KeptGrid.get();
  GridInUse = true;
  try {
    EncodeWith(*grid_);
  } catch (...) {
    grid_ = nullptr;
    GridInUse = false;
    throw;
  }
  grid_ = nullptr;
  GridInUse = false;
}

template <class TTable>
void TLZWEncoder::EncodeWith(TTable& strings) {
  nextCode_ = firstFreeCode_;
  EmitClear();  // every frame opens with a clear code
  auto pixels = NextPixels();
  match_ = pixels.front();
  pixels = pixels.subspan(1);
  do {
    EncodeRun(strings, pixels);
    pixels = NextPixels();
  } while (!pixels.empty());
  PutCode(match_);
}

// Each pixel either lengthens the matched string, or the match's code goes out and the string
// one pixel longer becomes a new table entry. The loop works on copies of the encoder's state,
// which stay in registers, and gathers the codes it puts out for PutCodes to pack; all goes
// back before a clear code and at the end of the stretch. (Only a refused block can interrupt
// it, and after that nothing more is written.) Most pixels of a picture go one way or the
// other many times in a row, so the two ways are branches the processor predicts, not
// selections that would wait for each look-up.
template <class TTable>
void TLZWEncoder::EncodeRun(TTable& strings, std::span<const std::uint8_t> pixels) {
  // Left unset: only the first gatheredCount are ever read.
  std::array<std::uint16_t, GatheredCodes> gathered;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::size_t gatheredCount = 0;
  int match = match_;
  int nextCode = nextCode_;
  auto view = strings.View();
  const std::uint8_t* next = pixels.data();
  const std::uint8_t* const end = next + pixels.size();
  for (;;) {
    next = view.FollowShortcuts(next, end, match);
    if (next == end) break;
    const int pixel = *next++;
    const std::uint32_t key = TTable::KeyOf(match, pixel);
    const typename TTable::TProbe found = view.Probe(key);
    if (found.Code != TTable::NotFound) [[unlikely]] {
      // Found in the slots: the string becomes its prefix's shortcut.
      view.Store(found.Slot, key, found.Code);
      match = found.Code;
      continue;
    }
    gathered[gatheredCount++] = static_cast<std::uint16_t>(match);
    match = pixel;
    // Code 4095 is never given out: the table is full, and a clear code follows. The last
    // code went out with nextCode at 4095.
    if (nextCode == LargestCode) [[unlikely]] {
      PutCodes({gathered.data(), gatheredCount}, nextCode + 1 - static_cast<int>(gatheredCount));
      gatheredCount = 0;
      nextCode_ = nextCode;
      EmitClear();
      nextCode = nextCode_;
      view = strings.View();
      continue;
    }
    view.Store(found.Slot, key, nextCode++);
    if (gatheredCount == GatheredCodes) [[unlikely]] {
      PutCodes(gathered, nextCode - static_cast<int>(gatheredCount));
      gatheredCount = 0;
    }
  }
  PutCodes({gathered.data(), gatheredCount}, nextCode - static_cast<int>(gatheredCount));
  match_ = match;
  nextCode_ = nextCode;
}

// A string gets its code only after the code before it has gone out, so a decoder's table
// reaches 2^width entries while it reads the code put out with nextCode_ at 2^width: every
// later code needs one bit more.
void TLZWEncoder::PutCode(int code) {
  TGIFEncoder::PutCode(code);
  packer_.WidenFor(nextCode_);
}

void TLZWEncoder::PutCodes(std::span<const std::uint16_t> codes, int firstNextCode) {
  TGIFWriter& blocks = Blocks();
  std::uint64_t bitAccumulator = packer_.BitAccumulator;
  int bitsHeld = packer_.BitsHeld;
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
  packer_ = {bitsHeld, bitAccumulator, codeWidth};
}

// Between clear codes the width follows from nextCode_ alone: it grew as nextCode_ - 1 reached a
// power of two, and after a clear code nextCode_ - 1 is the end code, which startWidth_ just holds.
int TLZWEncoder::WidthFor(int nextCode) {
  return static_cast<int>(std::bit_width(static_cast<unsigned>(nextCode - 1)));
}

// The clear code itself goes out at the width in force (12 bits when the table ran full).
void TLZWEncoder::EmitClear() {
  TGIFEncoder::EmitClear();
  if (grid_ != nullptr) grid_->Reset();
  if (strings_) strings_->Reset();
  nextCode_ = firstFreeCode_;
}

}  // namespace tarvin
