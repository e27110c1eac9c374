#include "gif/lzw_encoder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

#include "code_trace.h"
#include "gif/gif_encoder.h"
#include "gif/gif_errors.h"
#include "platform/errors.h"
#include "support/thrown.h"
#include "test_frames.h"

namespace tarvin {
namespace {

using testing::MakeFrame;
using testing::PackCodes;
using testing::TCodeTrace;
using testing::TContent;
using testing::TIndexedFrame;
using testing::TraceCodes;
using testing::TRecordingStream;
using testing::TTracedCode;
using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const TIndexedFrame& frame, int indexCount, bool interlaced = false, OutputStream* target = nullptr) {
  TRecordingStream own;
  OutputStream& stream = target != nullptr ? *target : own;
  CreateEncoder(ekLZW)->EncodeFrame(stream, static_cast<std::uint8_t>(frame.BitsPerPixel), frame.Width, frame.Height,
                                    interlaced, frame.Pixels.data(), indexCount);
  return own.Bytes;
}

Bytes Encode(const TIndexedFrame& frame) { return Encode(frame, 1 << frame.BitsPerPixel); }

// 1 x count frame of the distinct 8-bit indices 0, 1, 2, ...: every pixel is a code of its own.
TIndexedFrame DistinctRow(int count) {
  TIndexedFrame frame{count, 1, 8, Bytes(static_cast<std::size_t>(count))};
  std::iota(frame.Pixels.begin(), frame.Pixels.end(), std::uint8_t{0});
  return frame;
}

// The codes of DistinctRow(count) up to the last pixel: clear 256, then one literal per
// pixel; all at 9 bits as long as count stays below 255.
std::vector<TTracedCode> DistinctRowCodes(int count) {
  std::vector<TTracedCode> codes = {{256, 9}};
  for (int i = 0; i < count; ++i) codes.push_back({i, 9});
  return codes;
}

struct TExactCase {
  const char* Name;
  int BitsPerPixel;
  int IndexCount;
  int Width;
  int Height;
  Bytes Pixels;
  Bytes Expected;
};

const TExactCase ExactCases[] = {
    {"1x1 of index 0, two colours", 1, 2, 1, 1, {0}, {0x02, 0x02, 0x44, 0x01, 0x00}},
    {"2x2 of index 0: end code widened to 4 bits", 1, 2, 2, 2, {0, 0, 0, 0}, {0x02, 0x02, 0x84, 0x51, 0x00}},
    {"4x1 of 0 1 0 1", 1, 2, 4, 1, {0, 1, 0, 1}, {0x02, 0x02, 0x44, 0x5C, 0x00}},
    {"0 bits per pixel count as 2", 0, 2, 1, 1, {0}, {0x02, 0x02, 0x44, 0x01, 0x00}},
    {"5 colours: code size 3, clear 8, index 4 taken", 3, 5, 1, 1, {4}, {0x03, 0x02, 0x48, 0x09, 0x00}},
    // clear 256 and end 257 at 9 bits around pixel 0: 0x04040100 least significant byte first
    {"8 bits: code size 8, clear 256, end 257", 8, 256, 1, 1, {0}, {0x08, 0x04, 0x00, 0x01, 0x04, 0x04, 0x00}},
    {"no rows: only the end code", 1, 2, 3, 0, {}, {0x02, 0x01, 0x05, 0x00}},
    {"no columns: only the end code, 8 bits", 8, 256, 0, 3, {}, {0x08, 0x02, 0x01, 0x01, 0x00}},
};

TEST(TLZWEncoder, WritesTheExactBytesOfSmallFrames) {
  for (const TExactCase& test : ExactCases) {
    SCOPED_TRACE(test.Name);
    const TIndexedFrame frame{test.Width, test.Height, test.BitsPerPixel, test.Pixels};
    EXPECT_EQ(Encode(frame, test.IndexCount), test.Expected);
  }
}

TEST(TLZWEncoder, AbsentPixelsGiveOnlyTheEndCode) {
  TRecordingStream target;
  CreateEncoder(ekLZW)->EncodeFrame(target, 1, 4, 4, false, nullptr, 2);
  EXPECT_EQ(target.Bytes, (Bytes{0x02, 0x01, 0x05, 0x00}));
}

struct TRefusalCase {
  const char* Name;
  int BitsPerPixel;
  int IndexCount;
  Bytes Pixels;  // one row
  Bytes Written;
};

const TRefusalCase RefusalCases[] = {
    // clear 8 is only 4 bits: no whole byte, so no block
    {"5 colours refuse index 5", 3, 5, {5}, {0x03}},
    {"5 colours refuse index 6", 3, 5, {6}, {0x03}},
    // clear 8 and literal 4 at 4 bits fill one byte; the match 4 stays behind
    {"5 colours refuse index 7", 3, 5, {4, 4, 7}, {0x03, 0x01, 0x48}},
    // codes 4, 0, 1 went out (9 bits): one whole byte; the matched string 6 does not
    {"two colours refuse index 2 mid-row", 1, 2, {0, 1, 0, 1, 2, 0}, {0x02, 0x01, 0x44}},
    {"8 bits with 200 colours refuse index 200 first", 8, 200, {200}, {0x08, 0x01, 0x00}},
};

TEST(TLZWEncoder, RefusesAnIndexOutsideTheTableWithoutEndCodeOrTerminator) {
  for (const TRefusalCase& test : RefusalCases) {
    SCOPED_TRACE(test.Name);
    const TIndexedFrame frame{static_cast<int>(test.Pixels.size()), 1, test.BitsPerPixel, test.Pixels};
    TRecordingStream target;
    EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { Encode(frame, test.IndexCount, false, &target); }),
              "Color not in color table");
    EXPECT_EQ(target.Bytes, test.Written);
  }
}

TEST(TLZWEncoder, RefusalWritesThePendingPartialBlock) {
  // 249 distinct indices, then 255 in a table of 250 colours: clear and 248 literals went out
  // (the last pixel is still the match), 2241 bits = 280 whole bytes.
  TIndexedFrame frame = DistinctRow(250);
  frame.Pixels.back() = 255;
  TRecordingStream target;
  EXPECT_THROW(Encode(frame, 250, false, &target), GIFException);
  const Bytes codeBytes = PackCodes(DistinctRowCodes(248), false);
  ASSERT_EQ(codeBytes.size(), 280u);
  Bytes expected = {0x08, 0xFF};
  expected.insert(expected.end(), codeBytes.begin(), codeBytes.begin() + 255);
  expected.push_back(25);
  expected.insert(expected.end(), codeBytes.begin() + 255, codeBytes.end());
  EXPECT_EQ(target.Bytes, expected);
}

struct TBoundaryCase {
  const char* Name;
  int Pixels;
  std::vector<std::size_t> BlockSizes;
};

// DistinctRow(n) has 9 * (n + 2) bits of codes: clear, n literals, end.
const TBoundaryCase BoundaryCases[] = {
    {"254 code bytes", 223, {254}},
    {"255 code bytes: no empty block before the terminator", 224, {255}},
    {"256 code bytes", 225, {255, 1}},
};

TEST(TLZWEncoder, CodeBytesAtSubBlockBoundaries) {
  for (const TBoundaryCase& test : BoundaryCases) {
    SCOPED_TRACE(test.Name);
    std::vector<TTracedCode> codes = DistinctRowCodes(test.Pixels);
    codes.push_back({257, 9});
    const Bytes codeBytes = PackCodes(codes, true);
    Bytes expected = {0x08};
    std::size_t taken = 0;
    for (const std::size_t size : test.BlockSizes) {
      expected.push_back(static_cast<std::uint8_t>(size));
      expected.insert(expected.end(), codeBytes.begin() + static_cast<std::ptrdiff_t>(taken),
                      codeBytes.begin() + static_cast<std::ptrdiff_t>(taken + size));
      taken += size;
    }
    expected.push_back(0x00);
    EXPECT_EQ(taken, codeBytes.size());
    EXPECT_EQ(Encode(DistinctRow(test.Pixels)), expected);
  }
}

struct TFillCase {
  const char* Name;
  TIndexedFrame Frame;
};

TEST(TLZWEncoder, FullTableEndsWithAClearAtTwelveBits) {
  const TFillCase cases[] = {
      {"8-bit noise", MakeFrame(200, 200, 8, TContent::Noise)},
      {"4-bit noise", MakeFrame(300, 300, 4, TContent::Noise)},
      {"1-bit noise", MakeFrame(400, 400, 1, TContent::Noise)},
      // a flat string grows by one pixel per code: some 4100 codes need 8.4 million pixels
      {"flat colour", MakeFrame(4096, 2600, 2, TContent::Flat)},
  };
  for (const TFillCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const TCodeTrace trace = TraceCodes(Encode(test.Frame));
    const int startWidth = trace.MinCodeSize + 1;
    const int clearCode = 1 << trace.MinCodeSize;
    const int firstFree = clearCode + 2;
    EXPECT_TRUE(trace.Terminated);
    EXPECT_TRUE(trace.CodesValid);
    // The decoder's table runs up to 4094 and never past 4095.
    EXPECT_EQ(trace.LargestEntry, 4094);
    ASSERT_EQ(trace.Codes.front(), (TTracedCode{clearCode, startWidth}));
    int clears = 0;
    std::size_t lastClear = 0;
    for (std::size_t i = 1; i < trace.Codes.size(); ++i) {
      if (trace.Codes[i].Code != clearCode) continue;
      SCOPED_TRACE("clear code " + std::to_string(i));
      ++clears;
      EXPECT_EQ(trace.Codes[i].Width, 12);
      EXPECT_EQ(trace.Codes[i - 1].Width, 12);
      ASSERT_LT(i + 1, trace.Codes.size());
      EXPECT_EQ(trace.Codes[i + 1].Width, startWidth);
      // one code for every string code FirstFree..4094, and the one put out at 4095
      EXPECT_EQ(i - lastClear - 1, static_cast<std::size_t>(4096 - firstFree));
      lastClear = i;
    }
    EXPECT_GE(clears, 1);
  }
}

TEST(TLZWEncoder, InterlacedFrameCodesTheRowsInPassOrder) {
  for (const int height : {1, 2, 3, 5, 8, 9, 17, 30}) {
    SCOPED_TRACE("height " + std::to_string(height));
    const TIndexedFrame frame = MakeFrame(7, height, 4, TContent::Noise, static_cast<unsigned>(height));
    TIndexedFrame passOrder{frame.Width, frame.Height, frame.BitsPerPixel, {}};
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
      for (int y = first; y < height; y += step) {
        const auto row = frame.Pixels.begin() + y * frame.Width;
        passOrder.Pixels.insert(passOrder.Pixels.end(), row, row + frame.Width);
      }
    }
    EXPECT_EQ(Encode(frame, 16, true), Encode(passOrder, 16, false));
  }
}

struct TWriteFailureCase {
  const char* Name;
  std::size_t Taken;  // the bytes the stream takes before it refuses
  bool FromEnd;       // Taken counts back from the whole length
};

TEST(TLZWEncoder, RefusedWriteEndsTheFrameWithStreamWriteError) {
  const TIndexedFrame frame = MakeFrame(40, 20, 8, TContent::Noise);
  const Bytes whole = Encode(frame);
  ASSERT_GT(whole.size(), 3u * 256u);
  const TWriteFailureCase cases[] = {
      {"the code size byte", 0, false},
      {"the first block", 1, false},
      {"a block in the middle", 1 + 256 + 100, false},
      {"the last partial block", 2, true},
      {"the terminator", 1, true},
  };
  for (const TWriteFailureCase& test : cases) {
    SCOPED_TRACE(test.Name);
    TRecordingStream target(test.FromEnd ? whole.size() - test.Taken : test.Taken);
    EXPECT_EQ(testing::ThrownMessage<EWriteError>([&] { Encode(frame, 256, false, &target); }), "Stream write error");
    // What went out is the start of the right bytes, and nothing was tried after the failure.
    const auto capacity = static_cast<std::ptrdiff_t>(target.Capacity);
    EXPECT_EQ(target.Bytes, Bytes(whole.begin(), whole.begin() + capacity));
    EXPECT_EQ(target.RefusedWrites, 1);
  }
}

TEST(TLZWEncoder, EncodesTheSameFrameTheSameWayTwice) {
  const TIndexedFrame frame = MakeFrame(120, 90, 8, TContent::Noise);
  const auto encoder = CreateEncoder(ekLZW);
  MemoryStream first;
  MemoryStream second;
  encoder->EncodeFrame(first, 8, frame.Width, frame.Height, false, frame.Pixels.data(), 256);
  encoder->EncodeFrame(second, 8, frame.Width, frame.Height, false, frame.Pixels.data(), 256);
  EXPECT_EQ(first.Bytes(), second.Bytes());
  EXPECT_EQ(first.Bytes(), Encode(frame));
}

// A stream that, at its second write (the first sub-block, the minimum code size byte being the
// first), encodes another frame on the same thread, as a save nested in a save would.
class TNestingStream final : public OutputStream {
 public:
  explicit TNestingStream(const TIndexedFrame& inner) : inner_(inner) {}
  void WriteBuffer(const std::uint8_t* data, std::size_t count) override {
    if (++writes_ == 2) Inner = Encode(inner_);
    Written.insert(Written.end(), data, data + count);
  }
  using OutputStream::WriteBuffer;

  std::vector<std::uint8_t> Written;
  std::vector<std::uint8_t> Inner;

 private:
  const TIndexedFrame& inner_;
  int writes_ = 0;
};

// The string grid a thread keeps from frame to frame: whatever the frames before left in it (a
// full table many times over, a frame refused halfway, a refused write, a frame encoded inside
// another), a frame comes out as it does on a thread that never encoded one.
TEST(TLZWEncoder, AFrameComesOutTheSameWhateverTheFramesBeforeLeftInTheGrid) {
  const TIndexedFrame calendar = MakeFrame(101, 80, 8, TContent::Stripes);
  const TIndexedFrame noise = MakeFrame(700, 500, 8, TContent::Noise);
  Bytes fresh;
  std::thread([&] { fresh = Encode(calendar); }).join();

  Encode(noise);
  EXPECT_EQ(Encode(calendar), fresh);
  const TIndexedFrame refused{3, 1, 8, {1, 1, 250}};
  EXPECT_THROW(Encode(refused, 200), GIFException);
  EXPECT_EQ(Encode(calendar), fresh);
  TRecordingStream small(40);
  EXPECT_THROW(Encode(noise, 256, false, &small), EWriteError);
  EXPECT_EQ(Encode(calendar), fresh);

  // The noise's first sub-block leaves while its codes are still being found.
  TNestingStream nesting(calendar);
  Encode(noise, 256, false, &nesting);
  EXPECT_EQ(nesting.Inner, fresh);
  TRecordingStream alone;
  Encode(noise, 256, false, &alone);
  EXPECT_EQ(nesting.Written, alone.Bytes);
}

}  // namespace
}  // namespace tarvin
