#include "gif/rle_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_trace.h"
#include "gif/gif_encoder.h"
#include "gif/gif_errors.h"
#include "giflib_peer.h"
#include "support/thrown.h"
#include "test_frames.h"

namespace tarvin {
namespace {

using testing::MakeFrame;
using testing::TContent;
using testing::TFrameCase;
using testing::TIndexedFrame;
using Bytes = std::vector<std::uint8_t>;

Bytes EncodeRunLength(const TIndexedFrame& frame, bool interlaced = false) {
  MemoryStream target;
  CreateEncoder(ekRunLength)
      ->EncodeFrame(target, static_cast<std::uint8_t>(frame.BitsPerPixel), frame.Width, frame.Height, interlaced,
                    frame.Pixels.data(), 1 << frame.BitsPerPixel);
  return target.TakeBytes();
}

// Runs of the given lengths, colours taking turns through the table.
TIndexedFrame RunsFrame(const std::vector<int>& lengths, int bitsPerPixel) {
  TIndexedFrame frame{0, 1, bitsPerPixel, {}};
  int color = 0;
  for (const int length : lengths) {
    frame.Pixels.insert(frame.Pixels.end(), static_cast<std::size_t>(length), static_cast<std::uint8_t>(color));
    color = (color + 1) % (1 << bitsPerPixel);
  }
  frame.Width = static_cast<int>(frame.Pixels.size());
  return frame;
}

TEST(TRLEEncoder, WritesTheExactBytesOfSmallRuns) {
  struct TCase {
    const char* Name;
    TIndexedFrame Frame;
    Bytes Expected;
  };
  const TCase cases[] = {
      // clear 4, pixel 0, end 5 at 3 bits
      {"one pixel", RunsFrame({1}, 1), {0x02, 0x02, 0x44, 0x01, 0x00}},
      // 0, then 6 named before the decoder defines it (0 0), then 0: the end code at 4 bits
      {"a run of four", RunsFrame({4}, 1), {0x02, 0x02, 0x84, 0x51, 0x00}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(EncodeRunLength(test.Frame), test.Expected);
  }
}

TEST(TRLEEncoder, LongRunTakesFewCodes) {
  // 1 + 2 + ... + 99 = 4950 pixels in 99 codes, one pixel longer each time.
  const testing::TCodeTrace trace = testing::TraceCodes(EncodeRunLength(RunsFrame({4950}, 8)));
  EXPECT_EQ(trace.Codes.size(), 1u + 99u + 1u);
  EXPECT_TRUE(trace.CodesValid);
}

std::vector<TFrameCase> RunCases() {
  std::vector<TFrameCase> cases = testing::AtEveryDepth({
      {"OnePixel", 1, 1, TContent::Noise},
      {"Noise", 97, 61, TContent::Noise},
      {"Stripes", 300, 200, TContent::Stripes},
      {"Gradient", 256, 256, TContent::Gradient},
      {"Interlaced", 61, 37, TContent::Stripes, true},
  });
  // Runs of every length up to 300 and back: tails of every size, and many clear codes.
  cases.push_back({"RunsOfEveryLength", [] {
                     std::vector<int> lengths;
                     for (int length = 1; length <= 300; ++length) lengths.push_back(length);
                     for (int length = 300; length >= 1; length -= 7) lengths.push_back(length);
                     return RunsFrame(lengths, 2);
                   }});
  cases.push_back({"HugeFlat", [] { return MakeFrame(2000, 2000, 8, TContent::Flat); }});
  cases.push_back({"Noise1000x1000", [] { return MakeFrame(1000, 1000, 8, TContent::Noise, 9); }});
  cases.push_back({"CalendarPicture", testing::MakeCalendarLikeFrame});
  return cases;
}

class TRLEEncoderGiflib : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(TRLEEncoderGiflib, GiflibDecodesEveryIndex) {
  const TFrameCase& test = GetParam();
  const TIndexedFrame frame = test.Make();
  const Bytes imageData = EncodeRunLength(frame, test.Interlaced);
  const testing::TCodeTrace trace = testing::TraceCodes(imageData);
  EXPECT_TRUE(trace.CodesValid);
  EXPECT_LE(trace.LargestEntry, 4094);
  const testing::DecodedGif gif = testing::DecodeWithGiflib(testing::WrapImageData(frame, test.Interlaced, imageData));
  ASSERT_EQ(gif.Frames.size(), 1u);
  const Bytes& decoded = gif.Frames.front().Indices;
  ASSERT_EQ(decoded.size(), frame.Pixels.size());
  EXPECT_TRUE(decoded == frame.Pixels) << "decoded indices differ";
}

INSTANTIATE_TEST_SUITE_P(Frames, TRLEEncoderGiflib, ::testing::ValuesIn(RunCases()),
                         [](const auto& param) { return param.param.Name; });

TEST(TRLEEncoder, RefusesAnIndexOutsideTheTable) {
  const TIndexedFrame frame{3, 1, 3, {1, 1, 5}};
  MemoryStream target;
  EXPECT_EQ(testing::ThrownMessage<GIFException>(
                [&] { CreateEncoder(ekRunLength)->EncodeFrame(target, 3, 3, 1, false, frame.Pixels.data(), 5); }),
            "Color not in color table");
  // The run of 1s was still being measured: only the code size byte and the 4-bit clear code,
  // which makes no whole byte, so neither a block nor a terminator.
  EXPECT_EQ(target.Bytes(), Bytes{0x03});
}

}  // namespace
}  // namespace tarvin
