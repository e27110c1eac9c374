#include "gif/gif_writer.h"

#include <algorithm>

#include "gif/gif_errors.h"

namespace tarvin {

namespace {

[[noreturn]] void RefuseStreamOperation() { throw EStreamError(InvalidStreamOperationText); }

}  // namespace

std::size_t TGIFStream::Read(std::uint8_t* /*buffer*/, std::size_t /*count*/) { RefuseStreamOperation(); }

std::int64_t TGIFStream::Seek(std::int64_t /*offset*/, TSeekOrigin /*origin*/) { RefuseStreamOperation(); }

void TGIFStream::WriteBuffer(const std::uint8_t* /*data*/, std::size_t /*count*/) { RefuseStreamOperation(); }

TGIFWriter::~TGIFWriter() {
  if (writeFailed_ || blockFill_ == 1) return;
  try {
    FlushBlock();
  } catch (...) {  // NOLINT(bugprone-empty-catch): see the declaration
  }
}

std::size_t TGIFWriter::PutBytesAcrossBlocks(const std::uint8_t* data, std::size_t count) {
  std::size_t left = count;
  while (left > 0) {
    const std::size_t taken = std::min(left, BlockBytes - blockFill_);
    std::copy_n(data, taken, blockBuffer_.begin() + static_cast<std::ptrdiff_t>(blockFill_));
    blockFill_ += taken;
    data += taken;
    left -= taken;
    if (blockFill_ == BlockBytes) FlushBlock();
  }
  return count;
}

void TGIFWriter::WriteFullBlock() {
  const std::size_t overflow = blockFill_ - BlockBytes;
  blockFill_ = BlockBytes;
  FlushBlock();
  std::copy_n(blockBuffer_.begin() + BlockBytes, overflow, blockBuffer_.begin() + 1);
  blockFill_ = 1 + overflow;
}

void TGIFWriter::FlushBlock() {
  if (blockFill_ == 1) return;  // an empty block would read as the terminator
  if (writeFailed_) throw EWriteError();
  const std::size_t blockBytes = blockFill_;  // at most BlockBytes
  // The block counts as gone before the write, so that a failed write is never repeated.
  blockFill_ = 1;
  blockBuffer_[0] = static_cast<std::uint8_t>(blockBytes - 1);
  try {
    target_.WriteBuffer(blockBuffer_.data(), blockBytes);
  } catch (...) {
    writeFailed_ = true;
    throw;
  }
}

}  // namespace tarvin
