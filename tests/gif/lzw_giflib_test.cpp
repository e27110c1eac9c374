// Our image data checked against giflib: its decoder must give back every index, and on the
// same pixels its encoder must make the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gif/gif_encoder.h"
#include "giflib_peer.h"
#include "test_frames.h"

namespace tarvin {
namespace {

using testing::MakeCalendarLikeFrame;
using testing::MakeFrame;
using testing::TContent;
using testing::TFrameCase;
using testing::TIndexedFrame;

// Uses every index the depth allows, so the code size matches the table giflib is given; the bytes
// run from the code size byte to the terminator, what WrapImageData expects.
std::vector<std::uint8_t> Encode(const TIndexedFrame& frame, bool interlaced) {
  MemoryStream target;
  CreateEncoder(ekLZW)->EncodeFrame(target, static_cast<std::uint8_t>(frame.BitsPerPixel), frame.Width, frame.Height,
                                    interlaced, frame.Pixels.data(), 1 << frame.BitsPerPixel);
  return target.TakeBytes();
}

// Frames are made by the lambdas only when a test runs, not when the list is built.
std::vector<TFrameCase> FrameCases() {
  std::vector<TFrameCase> cases = testing::AtEveryDepth({
      {"OnePixel", 1, 1, TContent::Noise},
      {"OneRow", 700, 1, TContent::Noise},
      {"OneColumn", 1, 700, TContent::Noise},
      {"Noise101x80", 101, 80, TContent::Noise},
      {"Flat", 317, 211, TContent::Flat},
      {"Gradient", 256, 256, TContent::Gradient},
      {"Stripes", 300, 200, TContent::Stripes},
      {"Interlaced", 61, 37, TContent::Noise, true},
  });
  // These fill the table many times over, each frame in the grid of strings the frames before
  // it left behind.
  cases.push_back({"Noise1000x1000_8bit", [] { return MakeFrame(1000, 1000, 8, TContent::Noise, 42); }});
  cases.push_back({"Noise1024x1024_8bit", [] { return MakeFrame(1024, 1024, 8, TContent::Noise, 44); }});
  cases.push_back({"Gradient1100x1000_8bit", [] { return MakeFrame(1100, 1000, 8, TContent::Gradient, 45); }});
  // 1017 is not a multiple of 8, so the last interlace passes end on partial groups.
  cases.push_back({"Interlaced1031x1017_8bit", [] { return MakeFrame(1031, 1017, 8, TContent::Stripes, 46); }, true});
  cases.push_back({"Noise1000x1000_1bit", [] { return MakeFrame(1000, 1000, 1, TContent::Noise, 43); }});
  cases.push_back({"CalendarPicture", MakeCalendarLikeFrame});
  return cases;
}

class TLZWEncoderGiflib : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(TLZWEncoderGiflib, GiflibDecodesEveryIndex) {
  const TFrameCase& test = GetParam();
  const TIndexedFrame frame = test.Make();
  const auto file = testing::WrapImageData(frame, test.Interlaced, Encode(frame, test.Interlaced));
  const testing::DecodedGif gif = testing::DecodeWithGiflib(file);
  ASSERT_EQ(gif.Frames.size(), 1u);
  const testing::DecodedFrame& decoded = gif.Frames.front();
  EXPECT_EQ(decoded.Width, frame.Width);
  EXPECT_EQ(decoded.Height, frame.Height);
  // Sizes first, so a mismatch stops before comparing the whole vectors.
  ASSERT_EQ(decoded.Indices.size(), frame.Pixels.size());
  // EXPECT_TRUE with its own message keeps gtest from printing the whole vectors, which can reach
  // a million indices.
  EXPECT_TRUE(decoded.Indices == frame.Pixels) << "decoded indices differ";
}

TEST_P(TLZWEncoderGiflib, GiflibEncoderMakesTheSameBytes) {
  const TFrameCase& test = GetParam();
  const TIndexedFrame frame = test.Make();
  const auto ours = Encode(frame, test.Interlaced);
  const auto theirs = testing::EncodeWithGiflib(frame, test.Interlaced);
  // A length mismatch stops the test before the content comparison.
  ASSERT_EQ(ours.size(), theirs.size());
  EXPECT_TRUE(ours == theirs) << "image data differs";
}

// Each case's Name becomes the gtest parameter name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, TLZWEncoderGiflib, ::testing::ValuesIn(FrameCases()),
                         [](const auto& param) { return param.param.Name; });

}  // namespace
}  // namespace tarvin
