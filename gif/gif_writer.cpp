#include "gif/gif_writer.h"

#include <algorithm>

#include "gif/gif_errors.h"

namespace tarvin {

namespace {

[[noreturn]] void RefuseStreamOperation() { throw EStreamError(InvalidStreamOperationText); }

}  // namespace

std::size_t TGIFStream::Read(std::uint8_t* /*buffer*/, std::size_t /*count*/) {
  RefuseStreamOperation();
}

std::int64_t TGIFStream::Seek(std::int64_t /*offset*/, TSeekOrigin /*origin*/) {
  RefuseStreamOperation();
}

void TGIFStream::WriteBuffer(const std::uint8_t* /*data*/, std::size_t /*count*/) {
  RefuseStreamOperation();
}

TGIFWriter::~TGIFWriter() {
  if (WriteFailed || BlockFill == 1) return;
  try {
    FlushBlock();
  } catch (...) {  // NOLINT(bugprone-empty-catch): see the declaration
  }
}

std::size_t TGIFWriter::PutBytesAcrossBlocks(const std::uint8_t* data, std::size_t count) {
  std::size_t left = count;
  while (left > 0) {
    const std::size_t taken = std::min(left, BlockBytes - BlockFill);
    std::copy_n(data, taken, BlockBuffer.begin() + static_cast<std::ptrdiff_t>(BlockFill));
    BlockFill += taken;
    data += taken;
    left -= taken;
    if (BlockFill == BlockBytes) FlushBlock();
  }
  return count;
}

void TGIFWriter::WriteFullBlock() {
  const std::size_t overflow = BlockFill - BlockBytes;
  BlockFill = BlockBytes;
  FlushBlock();
  std::copy_n(BlockBuffer.begin() + BlockBytes, overflow, BlockBuffer.begin() + 1);
  BlockFill = 1 + overflow;
}

void TGIFWriter::FlushBlock() {
  if (BlockFill == 1) return;  // an empty block would read as the terminator
  if (WriteFailed) throw EWriteError();
  const std::size_t blockBytes = BlockFill;  // at most BlockBytes
  // The block counts as gone before the write, so that a failed write is never repeated.
  BlockFill = 1;
  BlockBuffer[0] = static_cast<std::uint8_t>(blockBytes - 1);
  try {
    Target.WriteBuffer(BlockBuffer.data(), blockBytes);
  } catch (...) {
    WriteFailed = true;
    throw;
  }
}

}  // namespace tarvin
