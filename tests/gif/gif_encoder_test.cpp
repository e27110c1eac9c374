/*
 * Checks that CreateEncoder maps ekLZW, which is also the default kind, to a TLZWEncoder and
 * ekRunLength to a TRLEEncoder, and throws a GIFException for kind 2. It also checks that
 * EncodeFrame refuses 9 bits per pixel with a GIFException before writing any byte to its stream.
 */
#include "gif/gif_encoder.h"

#include <gtest/gtest.h>

#include "gif/gif_errors.h"
#include "gif/lzw_encoder.h"
#include "gif/rle_encoder.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

TEST(TGIFEncoder, KindsNameTheirEncoders) {
  EXPECT_EQ(DefaultEncoderKind, ekLZW);
  EXPECT_NE(dynamic_cast<TLZWEncoder*>(CreateEncoder(ekLZW).get()), nullptr);
  EXPECT_NE(dynamic_cast<TRLEEncoder*>(CreateEncoder(ekRunLength).get()), nullptr);
  EXPECT_EQ(testing::ThrownMessage<GIFException>([] { (void)CreateEncoder(static_cast<TGIFEncoderKind>(2)); }),
            "Unknown GIF encoder kind");
}

TEST(TGIFEncoder, RefusesMoreThanEightBitsPerPixel) {
  MemoryStream target;
  const std::uint8_t pixel = 0;
  EXPECT_EQ(testing::ThrownMessage<GIFException>(
                [&] { CreateEncoder(ekLZW)->EncodeFrame(target, 9, 1, 1, false, &pixel, 2); }),
            "GIF frames have at most 8 bits per pixel");
  EXPECT_TRUE(target.Bytes().empty());
}

}  // namespace
}  // namespace tarvin
