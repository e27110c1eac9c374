#include "gif/gif_encoder.h"

#include <algorithm>
#include <array>

#include "gif/gif_errors.h"
#include "gif/lzw_encoder.h"
#include "gif/rle_encoder.h"

namespace tarvin {

namespace {

// Pixel indices are bytes, so no frame needs codes for more than 8 bits per pixel.
constexpr int LargestBitsPerPixel = 8;
constexpr int LargestByteIndex = 255;

// The four interlace passes: every 8th row from row 0, every 8th from 4, every 4th from 2,
// every 2nd from 1.
struct TInterlacePass {
  int FirstRow;
  int RowStep;
};
constexpr std::array<TInterlacePass, 4> InterlacePasses = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};

}  // namespace

void TGIFEncoder::EncodeFrame(OutputStream& target, std::uint8_t bitsPerPixel, int frameWidth,
                              int frameHeight, bool interlaced, const std::uint8_t* pixels,
                              int indexCount) {
  BeginFrame(bitsPerPixel, frameWidth, frameHeight, interlaced, pixels, indexCount);
  target.WriteByte(static_cast<std::uint8_t>(MinCodeSize));
  BlockWriter.emplace(target);
  try {
    if (Pixels != nullptr && FrameWidth > 0 && FrameHeight > 0) EncodePixels();
    PutCode(EndCode);
    PutLastByte();
    BlockWriter->Close();
  } catch (...) {
    // Releasing the writer writes the last partial block of the codes made so far (unless the
    // target refused a block); the end code and the terminator do not go out.
    BlockWriter.reset();
    throw;
  }
  BlockWriter.reset();
  target.WriteByte(BlockTerminator);
}

void TGIFEncoder::BeginFrame(std::uint8_t bitsPerPixel, int frameWidth, int frameHeight,
                             bool interlaced, const std::uint8_t* pixels, int indexCount) {
  if (bitsPerPixel > LargestBitsPerPixel) {
    throw GIFException(TooManyBitsText);
  }
  MinCodeSize = std::max<int>(bitsPerPixel, SmallestMinCodeSize);
  StartWidth = MinCodeSize + 1;
  ClearCode = 1 << MinCodeSize;
  EndCode = ClearCode + 1;
  FirstFreeCode = ClearCode + 2;
  Codes = TCodePacker{};
  Codes.CodeWidth = StartWidth;

  Pixels = pixels;
  FrameWidth = frameWidth;
  FrameHeight = frameHeight;
  Interlaced = interlaced;
  IndexCount = indexCount;
  RowsTaken = 0;
  Pass = 0;
  NextRowY = 0;
  RowRest = {};
  CheckedRun = {};
}

void TGIFEncoder::PutCode(int code) { Codes.Put(code, *BlockWriter); }

void TGIFEncoder::EmitClear() {
  PutCode(ClearCode);
  Codes.CodeWidth = StartWidth;
}

// Every whole byte has gone out with its code; the bits after the end code make a last partial
// byte, whose unused high bits are zero.
void TGIFEncoder::PutLastByte() {
  if (Codes.BitsHeld > 0) BlockWriter->PutByte(static_cast<std::uint8_t>(Codes.BitAccumulator));
  Codes = {0, 0, Codes.CodeWidth};
}

int TGIFEncoder::NextPixel() {
  if (CheckedRun.empty()) {
    CheckedRun = NextPixels();
    if (CheckedRun.empty()) return NoMorePixels;
  }
  const int pixel = CheckedRun.front();
  CheckedRun = CheckedRun.subspan(1);
  return pixel;
}

std::span<const std::uint8_t> TGIFEncoder::NextPixels() {
  if (RowRest.empty()) {
    const std::uint8_t* row = NextRow();
    if (row == nullptr) return {};
    RowRest = {row, static_cast<std::size_t>(FrameWidth)};
  }
  auto firstInvalid = RowRest.end();
  if (IndexCount <= LargestByteIndex) {
    const auto limit = static_cast<std::uint8_t>(std::max(IndexCount, 0));
    firstInvalid = std::find_if(RowRest.begin(), RowRest.end(),
                                [limit](std::uint8_t pixel) { return pixel >= limit; });
  }
  if (firstInvalid == RowRest.begin()) RejectPixel();
  const auto valid = RowRest.first(static_cast<std::size_t>(firstInvalid - RowRest.begin()));
  RowRest = RowRest.subspan(valid.size());
  return valid;
}

int TGIFEncoder::PixelBound() const {
  return IndexCount <= LargestByteIndex ? std::max(IndexCount, 0) : LargestByteIndex + 1;
}

const std::uint8_t* TGIFEncoder::NextRow() {
  if (RowsTaken == FrameHeight) return nullptr;
  // Once a pass has run off the bottom the next one starts; a pass may hold no rows at all.
  while (NextRowY >= FrameHeight) {
    ++Pass;
    NextRowY = InterlacePasses.at(static_cast<std::size_t>(Pass)).FirstRow;
  }
  const int row = NextRowY;
  NextRowY += Interlaced ? InterlacePasses.at(static_cast<std::size_t>(Pass)).RowStep : 1;
  ++RowsTaken;
  return Pixels + static_cast<std::ptrdiff_t>(row) * FrameWidth;
}

void TGIFEncoder::RejectPixel() { throw GIFException(ColorNotInTableText); }

std::unique_ptr<TGIFEncoder> CreateEncoder(TGIFEncoderKind kind) {
  switch (kind) {
    case ekLZW:
      return std::make_unique<TLZWEncoder>();
    case ekRunLength:
      return std::make_unique<TRLEEncoder>();
  }
  throw GIFException(UnknownEncoderText);
}

}  // namespace tarvin
