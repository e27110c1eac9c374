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

void TGIFEncoder::EncodeFrame(OutputStream& target, std::uint8_t bitsPerPixel, int frameWidth, int frameHeight,
                              bool interlaced, const std::uint8_t* pixels, int indexCount) {
  BeginFrame(bitsPerPixel, frameWidth, frameHeight, interlaced, pixels, indexCount);
  target.WriteByte(static_cast<std::uint8_t>(minCodeSize_));
  blockWriter_.emplace(target);
  try {
    if (pixels_ != nullptr && frameWidth_ > 0 && frameHeight_ > 0) EncodePixels();
    PutCode(endCode_);
    PutLastByte();
    blockWriter_->Close();
  } catch (...) {
    // Releasing the writer writes the last partial block of the codes made so far (unless the
    // target refused a block); the end code and the terminator do not go out.
    blockWriter_.reset();
    throw;
  }
  blockWriter_.reset();
  target.WriteByte(BlockTerminator);
}

void TGIFEncoder::BeginFrame(std::uint8_t bitsPerPixel, int frameWidth, int frameHeight, bool interlaced,
                             const std::uint8_t* pixels, int indexCount) {
  if (bitsPerPixel > LargestBitsPerPixel) {
    throw GIFException(TooManyBitsText);
  }
  minCodeSize_ = std::max<int>(bitsPerPixel, SmallestMinCodeSize);
  startWidth_ = minCodeSize_ + 1;
  clearCode_ = 1 << minCodeSize_;
  endCode_ = clearCode_ + 1;
  firstFreeCode_ = clearCode_ + 2;
  packer_ = TCodePacker{};
  packer_.CodeWidth = startWidth_;

  pixels_ = pixels;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  interlaced_ = interlaced;
  indexCount_ = indexCount;
  rowsTaken_ = 0;
  pass_ = 0;
  nextRowY_ = 0;
  rowRest_ = {};
  checkedRun_ = {};
}

void TGIFEncoder::PutCode(int code) { packer_.Put(code, *blockWriter_); }

void TGIFEncoder::EmitClear() {
  PutCode(clearCode_);
  packer_.CodeWidth = startWidth_;
}

// Every whole byte has gone out with its code; the bits after the end code make a last partial
// byte, whose unused high bits are zero.
void TGIFEncoder::PutLastByte() {
  if (packer_.BitsHeld > 0) blockWriter_->PutByte(static_cast<std::uint8_t>(packer_.BitAccumulator));
  packer_ = {0, 0, packer_.CodeWidth};
}

int TGIFEncoder::NextPixel() {
  if (checkedRun_.empty()) {
    checkedRun_ = NextPixels();
    if (checkedRun_.empty()) return NoMorePixels;
  }
  const int pixel = checkedRun_.front();
  checkedRun_ = checkedRun_.subspan(1);
  return pixel;
}

std::span<const std::uint8_t> TGIFEncoder::NextPixels() {
  if (rowRest_.empty()) {
    const std::uint8_t* row = NextRow();
    if (row == nullptr) return {};
    rowRest_ = {row, static_cast<std::size_t>(frameWidth_)};
  }
  auto firstInvalid = rowRest_.end();
  if (indexCount_ <= LargestByteIndex) {
    const auto limit = static_cast<std::uint8_t>(std::max(indexCount_, 0));
    firstInvalid =
        std::find_if(rowRest_.begin(), rowRest_.end(), [limit](std::uint8_t pixel) { return pixel >= limit; });
  }
  if (firstInvalid == rowRest_.begin()) RejectPixel();
  const auto valid = rowRest_.first(static_cast<std::size_t>(firstInvalid - rowRest_.begin()));
  rowRest_ = rowRest_.subspan(valid.size());
  return valid;
}

int TGIFEncoder::PixelBound() const {
  return indexCount_ <= LargestByteIndex ? std::max(indexCount_, 0) : LargestByteIndex + 1;
}

const std::uint8_t* TGIFEncoder::NextRow() {
  if (rowsTaken_ == frameHeight_) return nullptr;
  // Once a pass has run off the bottom the next one starts; a pass may hold no rows at all.
  while (nextRowY_ >= frameHeight_) {
    ++pass_;
    nextRowY_ = InterlacePasses.at(static_cast<std::size_t>(pass_)).FirstRow;
  }
  const int row = nextRowY_;
  nextRowY_ += interlaced_ ? InterlacePasses.at(static_cast<std::size_t>(pass_)).RowStep : 1;
  ++rowsTaken_;
  return pixels_ + static_cast<std::ptrdiff_t>(row) * frameWidth_;
}

void TGIFEncoder::RejectPixel() { throw GIFException(ColorNotInTableText); }

std::unique_ptr<TGIFEncoder> CreateEncoder(TGIFEncoderKind kind) {
  switch (kind) {
    case ekLZW: return std::make_unique<TLZWEncoder>();
    case ekRunLength: return std::make_unique<TRLEEncoder>();
  }
  throw GIFException(UnknownEncoderText);
}

}  // namespace tarvin
