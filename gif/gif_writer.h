// Sub-block framing of GIF image data: bytes put into a TGIFWriter leave for the target stream
// as blocks of one length byte and up to 255 data bytes, one write per block.
// The stream only ever appends; reading or seeking it is refused.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "gif/streams.h"

namespace tarvin {

// A data sub-block holds at most this many bytes behind its length byte.
inline constexpr std::size_t SubBlockSize = 255;
// The zero-length block that ends a run of sub-blocks.
inline constexpr std::uint8_t BlockTerminator = 0;

// Whence values of Seek.
enum TSeekOrigin : std::uint8_t { soBeginning = 0, soCurrent = 1, soEnd = 2 };

// The base of the block streams: it owns the block buffer and refuses every stream operation
// (EStreamError "Invalid stream operation"); TGIFWriter takes writes.
class TGIFStream : public OutputStream {
 public:
  std::size_t Read(std::uint8_t* buffer, std::size_t count);
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin);
  void WriteBuffer(const std::uint8_t* data, std::size_t count) override;
  using OutputStream::WriteBuffer;

 protected:
  explicit TGIFStream(OutputStream& target) : target_(target) {}

  OutputStream& target_;
  static constexpr std::size_t BlockBytes = SubBlockSize + 1;
  // Room past a full block for a word stored whole at the last position below the limit.
  static constexpr std::size_t WordSlack = sizeof(std::uint64_t);

  // Byte 0 is the block's length, bytes 1..255 its data.
  std::array<std::uint8_t, BlockBytes + WordSlack> blockBuffer_{};
  std::size_t blockFill_ = 1;  // bytes used, the length byte included; 1 means empty
};

class TGIFWriter final : public TGIFStream {
 public:
  explicit TGIFWriter(OutputStream& target) : TGIFStream(target) {}
  TGIFWriter(const TGIFWriter&) = delete;
  TGIFWriter& operator=(const TGIFWriter&) = delete;
  // Writes the pending partial block. An error of that last write is dropped, since a
  // destructor may run while another error is on its way out: call Close to have it reported.
  ~TGIFWriter() override;

  void WriteBuffer(const std::uint8_t* data, std::size_t count) override { PutBytes(data, count); }
  using OutputStream::WriteBuffer;

  // Takes all count bytes, writing every block that fills up; returns count.
  std::size_t PutBytes(const std::uint8_t* data, std::size_t count) {
    if (count < BlockBytes - blockFill_) {  // fits without filling the block
      std::copy_n(data, count, blockBuffer_.data() + blockFill_);
      blockFill_ += count;
      return count;
    }
    return PutBytesAcrossBlocks(data, count);
  }
  void PutByte(std::uint8_t value) { PutBytes(&value, 1); }
  // Filling the block in place, for an encoder's inner loop that keeps the write position in a
  // register: bytes go to Cursor() onwards, and a whole 8-byte word may be stored at any
  // position below CursorLimit(); Advance then takes the bytes before the given position,
  // writes the block once it is full, and says where the next byte goes.
  std::uint8_t* Cursor() { return blockBuffer_.data() + blockFill_; }
  const std::uint8_t* CursorLimit() const { return blockBuffer_.data() + BlockBytes; }
  std::uint8_t* Advance(std::uint8_t* position) {
    blockFill_ = static_cast<std::size_t>(position - blockBuffer_.data());
    if (blockFill_ >= BlockBytes) WriteFullBlock();
    return blockBuffer_.data() + blockFill_;
  }
  // Writes the pending bytes as one block (nothing when there are none).
  void FlushBlock();
  // Writes the pending block; a write error is reported here.
  void Close() { FlushBlock(); }
  // After a block was refused nothing more goes to the target: every later block fails too.
  bool HasFailed() const { return writeFailed_; }

 private:
  std::size_t PutBytesAcrossBlocks(const std::uint8_t* data, std::size_t count);
  // Writes the full block and moves the bytes put past its end into the next one.
  void WriteFullBlock();

  bool writeFailed_ = false;
};

}  // namespace tarvin
