// The JPEG file of a month: decoded again by libjpeg it is close to the picture, its bytes are the
// same on every run, and its frame is baseline with every component at full resolution (4:4:4).
#include "picture/jpeg_export.h"

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdlib>

#include "export_test_support.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::Composed;
using testing::FixedClock;

// The RGB rows libjpeg decodes the file to.
std::vector<std::uint8_t> DecodeWithLibjpeg(const std::vector<std::uint8_t>& jpeg, int& width, int& height) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(width) * 3 * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return rgb;
}

struct Closeness {
  int Largest = 0;
  double Mean = 0;
};

Closeness CloseTo(const std::vector<Rgb>& pixels, const std::vector<std::uint8_t>& rgb) {
  Closeness closeness;
  long total = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int channels[] = {pixels[i].Red, pixels[i].Green, pixels[i].Blue};
    for (std::size_t c = 0; c < 3; ++c) {
      const int difference = std::abs(channels[c] - rgb[i * 3 + c]);
      closeness.Largest = std::max(closeness.Largest, difference);
      total += difference;
    }
  }
  closeness.Mean = static_cast<double>(total) / static_cast<double>(pixels.size() * 3);
  return closeness;
}

TEST(JpegExport, DecodedAgainItIsCloseToThePictureAndToTheReducedColours) {
  const CalendarPicture picture = Composed(CalendarModel(FixedClock({2025, 2, 14})));
  const GifReductionOptions mono{"mono", "floyd-steinberg"};
  const GifPictureColors reduced = ReduceForGif(picture, mono);
  std::vector<Rgb> reducedPixels;
  for (const std::uint8_t index : reduced.Indices) reducedPixels.push_back(reduced.Table.at(index));
  struct Row {
    const char* Name;
    std::vector<std::uint8_t> File;
    std::vector<Rgb> Expected;
  };
  const Row rows[] = {{"own colours", EncodeCalendarJpeg(picture), picture.Pixels()},
                      {"reduced", EncodeCalendarJpeg(picture, mono), reducedPixels}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgb = DecodeWithLibjpeg(row.File, width, height);
    ASSERT_EQ(width, picture.Width());
    ASSERT_EQ(height, picture.Height());
    const Closeness closeness = CloseTo(row.Expected, rgb);
    // A one-pixel stroke on a flat ground rings by a few levels at quality 95; a dithered
    // black-and-white picture, all edges, by more.
    EXPECT_LE(closeness.Mean, row.Name[0] == 'o' ? 1.5 : 8.0);
    EXPECT_LE(closeness.Largest, row.Name[0] == 'o' ? 40 : 100);
    std::cout << row.Name << ": mean " << closeness.Mean << ", largest " << closeness.Largest << "\n";
  }
}

TEST(JpegExport, TheSameBytesOnEveryRunBaselineAndFullResolution) {
  const CalendarPicture picture = Composed(CalendarModel(FixedClock({2025, 2, 14})));
  const std::vector<std::uint8_t> jpeg = EncodeCalendarJpeg(picture);
  EXPECT_EQ(EncodeCalendarJpeg(picture), jpeg);
  // The markers up to the first scan: SOI, APP0 (JFIF), tables, SOF0, no other APPn, no SOF2.
  std::vector<int> markers;
  std::size_t at = 2;
  ASSERT_EQ(jpeg[0], 0xFF);
  ASSERT_EQ(jpeg[1], 0xD8);
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
    const int marker = jpeg[at + 1];
    const std::size_t length = static_cast<std::size_t>(jpeg[at + 2] << 8 | jpeg[at + 3]);
    markers.push_back(marker);
    if (marker == 0xC0) {
      EXPECT_EQ(jpeg[at + 4], 8);  // bits a sample
      EXPECT_EQ(jpeg[at + 5] << 8 | jpeg[at + 6], picture.Height());
      EXPECT_EQ(jpeg[at + 7] << 8 | jpeg[at + 8], picture.Width());
      ASSERT_EQ(jpeg[at + 9], 3);
      for (std::size_t component = 0; component < 3; ++component) {
        EXPECT_EQ(jpeg[at + 10 + component * 3 + 1], 0x11) << "component " << component;
      }
    }
    at += 2 + length;
  }
  EXPECT_EQ(std::count(markers.begin(), markers.end(), 0xC0), 1);
  EXPECT_EQ(std::count(markers.begin(), markers.end(), 0xC2), 0);
  EXPECT_EQ(std::count_if(markers.begin(), markers.end(), [](int m) { return m > 0xE0 && m <= 0xEF; }), 0);
  EXPECT_EQ(markers.front(), 0xE0);
}

}  // namespace
}  // namespace tarvin
