/*
 * Checks TGIFWriter, which packs what it is given into GIF data sub-blocks, each a length byte and
 * up to 255 data bytes sent to the target in one write. Bytes arrive by PutBytes, PutByte, the
 * inherited OutputStream writes, or by storing through Cursor and handing them over with Advance.
 * The last partial block goes out on FlushBlock, Close or the writer's release. The tests compare
 * the target's bytes and write sizes with Framed. They also check that a refused write is thrown
 * once, marks the writer failed and is never retried, and that reads and seeks are refused.
 */
#include "gif/gif_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/thrown.h"
#include "test_frames.h"

namespace tarvin {
namespace {

using testing::TRecordingStream;

// Bytes 0, 1, 2, ... so that a lost or repeated byte shows.
std::vector<std::uint8_t> CountingBytes(std::size_t count, std::size_t first = 0) {
  std::vector<std::uint8_t> bytes;
  // Cycling every 251 values keeps the pattern out of step with the 255-byte blocks, so a shifted
  // byte cannot match by chance.
  for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>((first + i) % 251));
  return bytes;
}

// The framing the format asks for: each block's length byte, then its data.
std::vector<std::uint8_t> Framed(const std::vector<std::size_t>& blockSizes) {
  std::vector<std::uint8_t> bytes;
  // taken carries the count on from block to block, giving the same sequence the tests feed in, so
  // only the length bytes separate the data.
  std::size_t taken = 0;
  for (const std::size_t size : blockSizes) {
    bytes.push_back(static_cast<std::uint8_t>(size));
    const auto data = CountingBytes(size, taken);
    bytes.insert(bytes.end(), data.begin(), data.end());
    taken += size;
  }
  return bytes;
}

struct TBlockCase {
  const char* Name;
  std::vector<std::size_t> Puts;        // the sizes of successive PutBytes calls
  std::vector<std::size_t> BlockSizes;  // the data sizes of the blocks that come out
};

// {3, 700} gives 703 = 255 + 255 + 193 bytes. In {254, 1, 1}, the second put's byte completes the
// first block.
const TBlockCase BlockCases[] = {
    {"nothing put", {}, {}},
    {"an empty put writes no empty block", {0}, {}},
    {"one byte", {1}, {1}},
    {"254 bytes", {254}, {254}},
    {"255 bytes fill one block exactly", {255}, {255}},
    {"256 bytes", {256}, {255, 1}},
    {"510 bytes", {510}, {255, 255}},
    {"a put crossing a block boundary keeps its tail", {250, 10}, {255, 5}},
    {"a put spanning several blocks", {3, 700}, {255, 255, 193}},
    {"254 then 1 then 1", {254, 1, 1}, {255, 1}},
};

TEST(TGIFWriter, FramesBytesIntoSubBlocksOneWritePerBlock) {
  for (const TBlockCase& test : BlockCases) {
    SCOPED_TRACE(test.Name);
    TRecordingStream target;
    {
      TGIFWriter writer(target);
      std::size_t taken = 0;
      for (const std::size_t count : test.Puts) {
        const auto bytes = CountingBytes(count, taken);
        EXPECT_EQ(writer.PutBytes(bytes.data(), bytes.size()), count);
        taken += count;
      }
    }  // releasing the writer writes the last block
    EXPECT_EQ(target.Bytes, Framed(test.BlockSizes));
    std::vector<std::size_t> expectedWrites;
    // Each block goes out as one write of its data plus its length byte.
    for (const std::size_t size : test.BlockSizes) expectedWrites.push_back(size + 1);
    EXPECT_EQ(target.WriteSizes, expectedWrites);
  }
}

TEST(TGIFWriter, PutByteAndStreamWritesGoThroughTheBlocks) {
  TRecordingStream target;
  {
    TGIFWriter writer(target);
    for (std::size_t i = 0; i < 254; ++i) writer.PutByte(CountingBytes(1, i)[0]);
    OutputStream& asStream = writer;
    const auto lastTwo = CountingBytes(2, 254);
    // The word is written low byte first, so its low byte completes the first block and its high
    // byte opens the second.
    asStream.WriteWord(static_cast<std::uint16_t>(lastTwo[0] | lastTwo[1] << 8));
  }
  EXPECT_EQ(target.Bytes, Framed({255, 1}));
}

TEST(TGIFWriter, CursorTakesWholeWordStoresAcrossBlocks) {
  // Each step stores eight bytes at the cursor but keeps only 1..7 of them, as the code packer
  // does; the kept bytes must come out framed, in order, whatever the block boundaries.
  TRecordingStream target;
  std::size_t kept = 0;
  {
    TGIFWriter writer(target);
    std::uint8_t* cursor = writer.Cursor();
    for (std::size_t step = 0; step < 400; ++step) {
      // Over 400 steps the kept runs cycle 1..7, totalling 57 * 28 + 1 = 1597 bytes, which is six
      // full blocks and 67 over. The eight-byte copy needs room up to seven bytes past
      // CursorLimit, and the cursor may sit up to six bytes past it before Advance takes the
      // bytes.
      const std::size_t keep = 1 + step % 7;
      const auto word = CountingBytes(8, kept);
      std::copy(word.begin(), word.end(), cursor);
      cursor += keep;
      kept += keep;
      if (cursor >= writer.CursorLimit()) cursor = writer.Advance(cursor);
    }
    // The final Advance hands over the bytes kept since the previous one, and the release then
    // writes them as the last block.
    writer.Advance(cursor);
  }
  std::vector<std::size_t> blocks(kept / 255, 255);
  if (kept % 255 != 0) blocks.push_back(kept % 255);
  EXPECT_EQ(target.Bytes, Framed(blocks));
}

TEST(TGIFWriter, FlushBlockWritesThePendingBytesOnce) {
  TRecordingStream target;
  TGIFWriter writer(target);
  const auto bytes = CountingBytes(10);
  writer.PutBytes(bytes.data(), bytes.size());
  writer.FlushBlock();
  writer.FlushBlock();  // nothing pending: no empty block
  writer.Close();
  EXPECT_EQ(target.Bytes, Framed({10}));
}

TEST(TGIFWriter, RefusedBlockIsReportedAndNeverWrittenAgain) {
  // 300 bytes meet a limit of 100, so the first block write is refused and PutBytes throws.
  // Exactly one write reaches the target.
  TRecordingStream target(100);
  {
    TGIFWriter writer(target);
    const auto bytes = CountingBytes(300);
    EXPECT_EQ(testing::ThrownMessage<EWriteError>([&] { writer.PutBytes(bytes.data(), bytes.size()); }),
              "Stream write error");
    EXPECT_TRUE(writer.HasFailed());
  }  // the release must neither throw nor try again
  EXPECT_EQ(target.RefusedWrites, 1);
  EXPECT_EQ(target.WriteSizes.size(), 1u);
}

TEST(TGIFWriter, CloseReportsAWriteErrorOfTheLastBlock) {
  // Ten pending bytes fit in the writer's block but not in the 5-byte target, so the failure only
  // shows when Close writes the block.
  TRecordingStream target(5);
  TGIFWriter writer(target);
  const auto bytes = CountingBytes(10);
  writer.PutBytes(bytes.data(), bytes.size());
  EXPECT_THROW(writer.Close(), EWriteError);
}

// The base holds the buffer only; a plain derived stream shows its refusals.
class TBareGIFStream final : public TGIFStream {
 public:
  explicit TBareGIFStream(OutputStream& target) : TGIFStream(target) {}
};

// Reads and seeks on the writer, and every operation on a bare TGIFStream, throw EStreamError.
// Nothing reaches the target, and Close with nothing pending writes no empty block.
TEST(TGIFWriter, ReadAndSeekAreInvalidStreamOperations) {
  TRecordingStream target;
  TGIFWriter writer(target);
  TBareGIFStream bare(target);
  std::uint8_t buffer[4] = {};
  const std::uint8_t byte = 1;
  struct TRefusal {
    const char* Name;
    std::function<void()> Operation;
  };
  const TRefusal refusals[] = {
      {"read from the writer", [&] { writer.Read(buffer, sizeof buffer); }},
      {"seek in the writer", [&] { writer.Seek(0, soBeginning); }},
      {"read from the base stream", [&] { bare.Read(buffer, sizeof buffer); }},
      {"seek in the base stream", [&] { bare.Seek(4, soEnd); }},
      {"write to the base stream", [&] { bare.WriteBuffer(&byte, 1); }},
  };
  for (const TRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.Name);
    EXPECT_EQ(testing::ThrownMessage<EStreamError>([&] { refusal.Operation(); }), "Invalid stream operation");
  }
  writer.Close();
  EXPECT_TRUE(target.Bytes.empty());
}

}  // namespace
}  // namespace tarvin
