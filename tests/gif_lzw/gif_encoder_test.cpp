/*
 * Checks the encoder factory: each TGIFEncoderKind gives its own encoder class, and value 2 is
 * refused with std::invalid_argument. A frame with nine bits per pixel is refused before any byte
 * reaches the target stream.
 */
#include "gif/gif_encoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gif/lzw_encoder.h"
#include "gif/rle_encoder.h"

namespace tarvin {
namespace {

TEST(TGIFEncoder, KindsNameTheirEncoders) {
  EXPECT_EQ(DefaultEncoderKind, ekLZW);
  EXPECT_NE(dynamic_cast<TLZWEncoder*>(CreateEncoder(ekLZW).get()), nullptr);
  EXPECT_NE(dynamic_cast<TRLEEncoder*>(CreateEncoder(ekRunLength).get()), nullptr);
  EXPECT_THROW(CreateEncoder(static_cast<TGIFEncoderKind>(2)), std::invalid_argument);
}

TEST(TGIFEncoder, RefusesMoreThanEightBitsPerPixel) {
  MemoryStream target;
  const std::uint8_t pixel = 0;
  EXPECT_THROW(CreateEncoder(ekLZW)->EncodeFrame(target, 9, 1, 1, false, &pixel, 2),
               std::invalid_argument);
  EXPECT_TRUE(target.Bytes().empty());
}

}  // namespace
}  // namespace tarvin
